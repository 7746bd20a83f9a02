// Cancelled units of one waiter, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CM2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CM2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CM2KLV", klv::CM2KLVMain); }
