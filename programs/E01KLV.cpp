// Annual sales statistics: grid, work index, export file and printout.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int E01KLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "E01KLV"); }
}  // namespace klv

int main() { return klv::runProgram("E01KLV", klv::E01KLVMain); }
