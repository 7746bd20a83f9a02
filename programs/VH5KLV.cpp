// Customers served in a range of hours, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VH5KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VH5KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VH5KLV", klv::VH5KLVMain); }
