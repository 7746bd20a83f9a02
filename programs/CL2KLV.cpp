// Units cancelled in one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CL2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CL2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CL2KLV", klv::CL2KLVMain); }
