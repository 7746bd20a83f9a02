// Sales amount of one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VL1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VL1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VL1KLV", klv::VL1KLVMain); }
