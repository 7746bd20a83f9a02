// Sales amount of a range of hours, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VH1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VH1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VH1KLV", klv::VH1KLVMain); }
