// Units cancelled of one super-category, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CS2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CS2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CS2KLV", klv::CS2KLVMain); }
