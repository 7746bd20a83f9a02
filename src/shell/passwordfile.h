#pragma once
// GCVKLV: the access-password file PSWACC.KLV laid out at installation with
// every option record free, so that no option asks a password.
#include "platform/context.h"
#include "platform/record.h"

namespace klv {

inline constexpr long kOptionRecordCount = 1000;

// A free option record: the status byte 255, then blank menu path,
// description, password and program name.
Record FreeOptionRecord();

// Writes records 1 to 1000 of PSWACC.KLV as free, over whatever they held
// (a missing file is created 0640: it holds the option passwords).
void InitialisePasswordFile(Files& files);

// The program GCVKLV: no screen, no question, no error handler.
int GcvklvMain(ProgramContext& ctx);

}  // namespace klv
