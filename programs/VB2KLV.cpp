// Units sold of one sub-category of PLUs, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VB2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VB2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VB2KLV", klv::VB2KLVMain); }
