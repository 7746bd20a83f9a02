// Sales amount of one sub-category of PLUs, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VB1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VB1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VB1KLV", klv::VB1KLVMain); }
