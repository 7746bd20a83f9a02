// Checks served in a range of hours, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VH3KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VH3KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VH3KLV", klv::VH3KLVMain); }
