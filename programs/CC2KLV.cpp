// Units cancelled of one category of PLUs, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CC2KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CC2KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CC2KLV", klv::CC2KLVMain); }
