// Amount cancelled in the whole restaurant, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CT1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CT1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CT1KLV", klv::CT1KLVMain); }
