// Notes served in a range of hours, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VH4KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VH4KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VH4KLV", klv::VH4KLVMain); }
