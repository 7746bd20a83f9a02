#pragma once
// The loop-only build of the sales interface, IN3KLV: the day file's sale
// date, the parameters record and the statistics files, then the accumulation
// of the day with only the running record number on the screen, at (5,15).
// No year filter and no run-time error handler: an error ends the program
// with the default report.
#include "platform/context.h"

namespace klv {

inline constexpr int kLoopOnlyProgressRow = 5, kLoopOnlyProgressCol = 15;

int In3klvMain(ProgramContext& ctx);

}  // namespace klv
