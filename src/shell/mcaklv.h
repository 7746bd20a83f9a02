#pragma once
// MCAKLV, the option password change of the menu (Mantenimiento, option 59):
// the password of one existing option record of PSWACC.KLV, or with option
// number 0 the system password of the parameters record.
#include "platform/context.h"

namespace klv {

// The program MCAKLV.
int McaklvMain(ProgramContext& ctx);

}  // namespace klv
