// Checks served by one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VL3KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VL3KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VL3KLV", klv::VL3KLVMain); }
