// The older build of VS1KLV: the sales amount of one super-category summed
// from the PLU statistics, day by month, for the year; no option password.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int OlderVS1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, reportSpec("VS1KLV", ProgramBuild::Older)); }
}  // namespace klv

int main() { return klv::runProgram("VS1KLV", klv::OlderVS1KLVMain); }
