// Cancelled amount of one waiter, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CM1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CM1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CM1KLV", klv::CM1KLVMain); }
