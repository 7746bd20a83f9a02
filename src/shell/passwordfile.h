#pragma once
// GCVKLV: the access-password file PSWACC.KLV laid out at installation with
// every option record free, so that no option asks a password.
#include "platform/context.h"
#include "shared/accessfile.h"

namespace klv {

// The program GCVKLV: no screen, no question, no error handler.
int GcvklvMain(ProgramContext& ctx);

}  // namespace klv
