#pragma once
// VT1KLVX, the totals report by amount run at the day close: no screen, no
// prompt, no browse. It rebuilds the annual analysis from the unrounded day
// values, writes the work index and the export file "VT0001.CSV" and prints
// the analysis at once.
#include "reports/engine/model/program.h"

namespace klv {

// The main flow (RunUnattendedTotalAnalysis); returns to the start-up, which
// closes all files and ends.
void RunUnattendedTotalAnalysis(ReportProgram& p);

}  // namespace klv
