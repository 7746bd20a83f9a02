// Units sold of one PLU, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VP2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VP2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VP2KLV", klv::VP2KLVMain); }
