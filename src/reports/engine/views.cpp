/*
 * Binds each view whose form the specification sets to a hook that holds the program by reference,
 * so the program must outlive the hooks.
 */
#include "reports/engine/views.h"

#include "reports/engine/printout.h"
#include "reports/engine/windows.h"

namespace klv {

BrowseViews MakeBrowseViews(ReportProgram& p) {
  BrowseViews v;
  if (p.spec.printout.form != PrintoutForm::None) v.printout = [&p] { PrintAnnualAnalysis(p); };
  if (p.spec.annualTotals.form != AnnualTotalsForm::None) v.annualTotals = [&p] { ShowAnnualTotals(p); };
  if (p.spec.monthlySummary.form != MonthlySummaryForm::None) v.monthlySummary = [&p] { ShowMonthlySummary(p); };
  return v;
}

}  // namespace klv
