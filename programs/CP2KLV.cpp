// Units cancelled of one PLU, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CP2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CP2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CP2KLV", klv::CP2KLVMain); }
