// Sales amount of the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VT1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VT1KLV", klv::VT1KLVMain); }
