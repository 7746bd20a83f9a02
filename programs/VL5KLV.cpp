// Customers served by one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VL5KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VL5KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VL5KLV", klv::VL5KLVMain); }
