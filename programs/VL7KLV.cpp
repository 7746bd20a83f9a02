// Amount per check of one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VL7KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VL7KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VL7KLV", klv::VL7KLVMain); }
