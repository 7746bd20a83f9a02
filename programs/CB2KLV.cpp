// Units cancelled of one sub-category of PLUs, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CB2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CB2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CB2KLV", klv::CB2KLVMain); }
