#include "statsdb/intklv.h"

#include "shared/records.h"
#include "statsdb/in2klv.h"

namespace klv {

void RunBatchReports(ProgramContext& ctx, std::string_view flags) {
  for (const BatchReport& r : kBatchReports) {
    if (flags.size() < static_cast<std::size_t>(r.flag) || flags[r.flag - 1] != '1') continue;
    ChildResult res = ctx.runChild(r.program);
    if (!res.started) ctx.log << "INTKLV: no se pudo iniciar " << r.program << '\n' << std::flush;
  }
}

int IntklvMain(ProgramContext& ctx) {
  SalesInterfaceConfig config;
  config.yearFilter = false;
  config.drawBox = true;
  // The run object holds the files open while the reports run.
  SalesInterface run(ctx, config);
  if (run.Run()) RunBatchReports(ctx, run.parameters().get(ParametersRecord::batchReportFlags));
  ctx.files.closeAll();
  return 0;
}

}  // namespace klv
