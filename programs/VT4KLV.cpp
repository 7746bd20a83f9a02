// Notes served by the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VT4KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT4KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VT4KLV", klv::VT4KLVMain); }
