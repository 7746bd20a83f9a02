// Customers served by the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VT5KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT5KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VT5KLV", klv::VT5KLVMain); }
