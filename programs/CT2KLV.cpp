// Units cancelled in the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CT2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CT2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CT2KLV", klv::CT2KLVMain); }
