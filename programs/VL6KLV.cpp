// Amount per customer of one location, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VL6KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VL6KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VL6KLV", klv::VL6KLVMain); }
