/*
 * Takes a report program from its catalog entry to its main flow. The name is resolved to a spec,
 * a ReportProgram is built on it, and the later steps share that one object. Their order matters:
 * the arrays are cleared, the files opened and the browse views made before the flow that works
 * with them starts.
 */
#include "reports/engine/flows/start.h"

#include "reports/engine/flows/flow.h"
#include "reports/engine/flows/hours.h"
#include "reports/engine/flows/statistics.h"
#include "reports/engine/flows/unattended.h"
#include "reports/engine/flows/waiters.h"
#include "reports/engine/views/views.h"
#include "shared/errorhandler.h"
#include "shared/startup.h"
#include "shared/workday.h"

namespace klv {

void RunMainFlow(ReportProgram& p) {
  switch (p.spec.flow) {
    case ReportFlow::Annual: RunAnnualAnalysis(p); break;
    case ReportFlow::HourRange: RunHourRangeAnalysis(p); break;
    case ReportFlow::OneHour: RunHourAnalysis(p); break;
    case ReportFlow::Waiter: RunWaiterAnalysis(p); break;
    case ReportFlow::UnattendedTotals: RunUnattendedTotalAnalysis(p); break;
    case ReportFlow::SalesStatistics: RunSalesStatistics(p); break;
    case ReportFlow::StatisticsPrintout: RunStatisticsPrintout(p); break;
  }
}

int StartReportProgram(ProgramContext& ctx, const ReportSpec& spec) {
  ReportProgram p(ctx, spec);
  // The handler works on this program's fields: it goes when they go.
  struct HandlerScope {
    ErrorHook& hook;
    // Declared after p and so destroyed before it: the hook goes while the fields it works on
    // still exist, also when an exception unwinds the function.
    ~HandlerScope() { hook.uninstall(); }
  } scope{ctx.errors};
  p.arrays.rowCount = layoutRows(spec.layout);
  // Handler, workday record (printer width 150), option password; a refusal
  // ends the program here.
  StartMenuProgram(ctx, p.common,
                   ProgramStartSpec{spec.program, optionNumberOf(spec.program, spec.build), true, spec.build});
  WidenWorkYear(p.workday);
  ClearReportArrays(p);
  OpenReportFiles(p);
  p.views = MakeBrowseViews(p);
  RunMainFlow(p);
  // Reached when the flow returns, for example from a first prompt left by the user; EnterBrowse
  // closes the files itself and does not come back here.
  ctx.files.closeAll();
  return 0;
}

int StartReportProgram(ProgramContext& ctx, std::string_view program) {
  return StartReportProgram(ctx, reportSpec(program));
}

}  // namespace klv
