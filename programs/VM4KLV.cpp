// Customers served by one waiter or a waiter group, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VM4KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VM4KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VM4KLV", klv::VM4KLVMain); }
