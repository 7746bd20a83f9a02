// Checks served by one waiter or a waiter group, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VM3KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VM3KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VM3KLV", klv::VM3KLVMain); }
