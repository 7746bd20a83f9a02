#pragma once
// CVEKLV, the access-password editor: creates, changes and deletes the option
// records of PSWACC.KLV. It is started from outside the suite and guarded by
// the manager password of the installation settings.
#include "platform/context.h"

namespace klv {

// The program CVEKLV.
int CveklvMain(ProgramContext& ctx);

}  // namespace klv
