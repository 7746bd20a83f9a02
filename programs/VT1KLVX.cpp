// Totals report by amount, unattended: run by the day close.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VT1KLVXMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT1KLVX"); }
}  // namespace klv

int main() { return klv::runProgram("VT1KLVX", klv::VT1KLVXMain); }
