// Annual sales statistics printed by report kind, with progress.
#include "platform/context.h"
#include "reports/engine/flows/start.h"

namespace klv {
int VTAKLVMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VTAKLV"); }
}  // namespace klv

int main() { return klv::runProgram("VTAKLV", klv::VTAKLVMain); }
