#pragma once
// The two windows over the annual grid: the annual totals (F9) and the
// monthly summary (F10). Each draws over the grid and returns at once; the
// next repaint of the grid covers it (F10 asks for the frame to be redrawn).
// The forms come from the report's specification; the windows read only the
// work index, grossNetFlag and, in the averages form, monthAmount and
// monthCount.
#include "reports/engine/model/program.h"

namespace klv {

// F9: the twelve values of work-index record 32 and the year figure.
void ShowAnnualTotals(ReportProgram& p);
// F10: one line per month and the year line; sets gridHeaderPending.
void ShowMonthlySummary(ReportProgram& p);
// The heading of the F10 window of a form, by grossNetFlag where it depends on it.
std::string MonthlySummaryHeading(const MonthlySummaryView& v, bool gross);

}  // namespace klv
