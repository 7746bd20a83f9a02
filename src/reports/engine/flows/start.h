#pragma once
// StartReportProgram: the entry of every annual-analysis report program. It
// installs the error handler, reads the workday record, checks the option's
// access password, widens the working year, clears the report arrays, opens
// the statistics and parameters files, takes the report parameters and runs
// the program's main flow. The top of the engine: it names every flow.
#include "platform/context.h"
#include "reports/engine/model/catalog.h"
#include "reports/engine/model/program.h"

namespace klv {

// The whole start-up and the main flow of the report `spec` (its start-up
// form is the entry's; its option number the program registry's). Returns the
// exit status.
int StartReportProgram(ProgramContext& ctx, const ReportSpec& spec);
// The same for a program's main: its entry in the catalog.
int StartReportProgram(ProgramContext& ctx, std::string_view program);

// The main flow that the report's entry names (for tests that run the
// start-up's steps themselves, model/program.h).
void RunMainFlow(ReportProgram& p);

}  // namespace klv
