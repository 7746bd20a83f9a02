#include "reports/engine/flows/unattended.h"

#include "reports/engine/flows/flow.h"
#include "reports/engine/views/printout.h"

namespace klv {

void RunUnattendedTotalAnalysis(ReportProgram& p) {
  StartReportFields(p);
  p.report.exportFileName = p.report.exportName + ".CSV";
  BuildAnnualAnalysis(p);
  // The export file is in place before the printer is used: a printer that
  // fails with no one at the terminal ends the program.
  p.exportFile.close();
  p.arrays.rowCount = 41;
  PrintAnnualAnalysis(p);
}

}  // namespace klv
