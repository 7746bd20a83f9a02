/*
 * Binds each view whose form is set to a hook for the browse. The hooks capture the program by
 * reference, so it must outlive them.
 */
#include "reports/engine/views/views.h"

#include "reports/engine/views/printout.h"
#include "reports/engine/views/windows.h"

namespace klv {

BrowseViews MakeBrowseViews(ReportProgram& p) {
  BrowseViews v;
  if (p.spec.printout.form != PrintoutForm::None) v.printout = [&p] { PrintAnnualAnalysis(p); };
  if (p.spec.annualTotals.form != AnnualTotalsForm::None) v.annualTotals = [&p] { ShowAnnualTotals(p); };
  if (p.spec.monthlySummary.form != MonthlySummaryForm::None) v.monthlySummary = [&p] { ShowMonthlySummary(p); };
  return v;
}

}  // namespace klv
