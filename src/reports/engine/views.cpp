#include "reports/engine/views.h"

namespace klv {

BrowseViews MakeBrowseViews(ReportProgram& p) {
  BrowseViews v;
  // F9, F10 and F1 of each form are added here as their routines are built:
  // p.spec.annualTotals, p.spec.monthlySummary and p.spec.printout name them.
  (void)p;
  return v;
}

}  // namespace klv
