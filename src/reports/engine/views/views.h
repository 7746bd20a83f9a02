#pragma once
// The browse's views: the printout (F1), the annual totals window (F9) and
// the monthly summary window (F10), chosen by the forms of the report's
// specification. Each view reads only the work index and the program values
// its form names.
#include "reports/engine/model/program.h"

namespace klv {

// The hooks of the report's views; a form not built yet gives an empty hook.
BrowseViews MakeBrowseViews(ReportProgram& p);

}  // namespace klv
