#pragma once
// The name updates: ANPKLV gives every PLU record in use the long and short
// name of its line in the POS PLU export ASC-B; ANMKLV gives every waiter card
// in use the names of its employee record in the POS master file POS-B. Both
// explain, ask in the save-choice window, walk their statistics file with a
// progress percentage and beep; only the names change.
#include "platform/context.h"

namespace klv {

int AnpklvMain(ProgramContext& ctx);
int AnmklvMain(ProgramContext& ctx);

}  // namespace klv
