// Amount cancelled of one PLU, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CP1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CP1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CP1KLV", klv::CP1KLVMain); }
