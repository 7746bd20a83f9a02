// Units sold in a range of hours, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VH2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VH2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VH2KLV", klv::VH2KLVMain); }
