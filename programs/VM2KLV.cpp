// Units sold by one waiter or a waiter group, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VM2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VM2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VM2KLV", klv::VM2KLVMain); }
