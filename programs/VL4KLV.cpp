// Notes served by one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VL4KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VL4KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VL4KLV", klv::VL4KLVMain); }
