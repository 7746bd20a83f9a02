// Consumption per customer in a range of hours, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VH6KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VH6KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VH6KLV", klv::VH6KLVMain); }
