// Amount per check of the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VT7KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT7KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VT7KLV", klv::VT7KLVMain); }
