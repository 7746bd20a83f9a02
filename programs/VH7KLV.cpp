// Consumption per check in a range of hours, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VH7KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VH7KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VH7KLV", klv::VH7KLVMain); }
