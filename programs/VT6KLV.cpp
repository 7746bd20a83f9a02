// Amount per customer of the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VT6KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT6KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VT6KLV", klv::VT6KLVMain); }
