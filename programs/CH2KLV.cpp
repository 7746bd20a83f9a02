// Cancelled units of one hour, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CH2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CH2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CH2KLV", klv::CH2KLVMain); }
