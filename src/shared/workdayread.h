#pragma once
// Reading of the workday record (company name and working date) that the
// start program writes at every start.
#include "platform/context.h"
#include "shared/workday.h"

namespace klv {

// Fills WorkdayFields from ARCKLV.KLV record 1 and sets the printer line width
// to 150 columns.
void ReadSystemParameters(ProgramContext& ctx, WorkdayFields& wd);

inline constexpr int kPrinterLineWidth = 150;

}  // namespace klv
