// Units sold of one super-category, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VS2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VS2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VS2KLV", klv::VS2KLVMain); }
