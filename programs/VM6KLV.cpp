// Consumption per check of one waiter or a waiter group, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VM6KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VM6KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VM6KLV", klv::VM6KLVMain); }
