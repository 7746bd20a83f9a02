// Checks served by the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VT3KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT3KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VT3KLV", klv::VT3KLVMain); }
