// High movers of the drink PLUs, unattended: run by the day close.
#include "platform/context.h"
#include "reports/rankings/start.h"

int main() {
  return klv::runProgram("VP3KLVB", [](klv::ProgramContext& ctx) { return klv::StartRankingProgram(ctx, "VP3KLVB"); });
}
