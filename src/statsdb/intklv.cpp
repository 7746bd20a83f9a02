/*
 * Closes a day by running SalesInterface and, only when Run returns true, starting the reports
 * flagged in the parameters record; their failures go into the summary line and the exit status.
 */
#include "statsdb/intklv.h"

#include "platform/endsignal.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"

namespace klv {

std::string RunBatchReports(ProgramContext& ctx, std::string_view flags) {
  std::string failed;
  for (const BatchReport& r : kBatchReports) {
    // Flags count from 1: with "0100" only a report whose flag is 2 starts, and one beyond the end
    // of the text is skipped.
    if (flags.size() < static_cast<std::size_t>(r.flag) || flags[r.flag - 1] != '1') continue;
    ChildResult res = ctx.runChild(r.program);
    // A failure is noted and the loop goes on to the next report.
    if (!res.started)
      failed += std::string("; no se pudo iniciar ") + r.program;
    else if (res.status != 0)
      failed += std::string("; ") + r.program + " terminó con estado " + std::to_string(res.status);
  }
  return failed;
}

int IntklvMain(ProgramContext& ctx) {
  if (!ctx.interactive())
    SayWhenEndedBySignal("INTKLV", "; el día o sus reportes pueden haber quedado incompletos: repita el cierre");
  SalesInterfaceConfig config;
  config.yearFilter = false;
  config.drawBox = true;
  // The run object holds the files open while the reports run.
  SalesInterface run(ctx, config);
  return RunReportingSummary(ctx, "INTKLV", run, [&](std::string& extra) {
    int status = kNothingAccumulatedExitStatus;
    if (run.Run()) {
      extra = RunBatchReports(ctx, run.parameters().get(ParametersRecord::batchReportFlags));
      status = extra.empty() ? 0 : kReportFailedExitStatus;
    }
    ctx.files.closeAll();
    return status;
  });
}

}  // namespace klv
