// Units sold by one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VL2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VL2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VL2KLV", klv::VL2KLVMain); }
