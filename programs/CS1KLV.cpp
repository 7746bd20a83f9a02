// Amount cancelled of one super-category, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CS1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CS1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CS1KLV", klv::CS1KLVMain); }
