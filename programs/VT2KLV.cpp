// Units sold by the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VT2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VT2KLV", klv::VT2KLVMain); }
