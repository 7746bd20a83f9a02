// Amount cancelled of one category of PLUs, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CC1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CC1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CC1KLV", klv::CC1KLVMain); }
