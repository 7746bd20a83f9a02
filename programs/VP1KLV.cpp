// Sales amount of one PLU, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VP1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VP1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VP1KLV", klv::VP1KLVMain); }
