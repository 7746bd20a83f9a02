// The older build of VC1KLV: the sales amount of one category 1 to 8 from
// the day totals, day by month, for the year; no option password.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int OlderVC1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, reportSpec("VC1KLV", ProgramBuild::Older)); }
}  // namespace klv

int main() { return klv::runProgram("VC1KLV", klv::OlderVC1KLVMain); }
