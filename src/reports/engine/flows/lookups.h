#pragma once
// The lookups of the entity axes: the chosen code's name, shown beside the
// prompt on row 8 (column 47), by the lookup that the report's axis names.
#include "reports/engine/model/program.h"

namespace klv {

// Names p.report.selection by the axis's lookup and shows the name; false
// when the code names nothing. True for an axis without a lookup.
bool LookUpSelection(ReportProgram& p);

}  // namespace klv
