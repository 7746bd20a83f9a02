// Sales amount of one super-category, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VS1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VS1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VS1KLV", klv::VS1KLVMain); }
