// Cancelled amount of one hour, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CH1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CH1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CH1KLV", klv::CH1KLVMain); }
