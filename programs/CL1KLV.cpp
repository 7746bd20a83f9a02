// Amount cancelled in one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CL1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CL1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CL1KLV", klv::CL1KLVMain); }
