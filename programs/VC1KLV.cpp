// Sales amount of one category of PLUs, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VC1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VC1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("VC1KLV", klv::VC1KLVMain); }
