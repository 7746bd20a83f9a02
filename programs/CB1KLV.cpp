// Amount cancelled of one sub-category of PLUs, day by month, for the year.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int CB1KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "CB1KLV"); }
}  // namespace klv

int main() { return klv::runProgram("CB1KLV", klv::CB1KLVMain); }
