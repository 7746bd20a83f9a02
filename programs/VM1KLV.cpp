// Sales of one waiter or a waiter group by amount, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VM1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VM1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VM1KLV", klv::VM1KLVMain); }
