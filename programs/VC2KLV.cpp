// Units sold of one category of PLUs, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VC2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VC2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VC2KLV", klv::VC2KLVMain); }
