// Consumption per customer served by one waiter or a waiter group, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VM5KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VM5KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VM5KLV", klv::VM5KLVMain); }
