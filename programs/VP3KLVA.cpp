// High movers of the food PLUs, unattended: run by the day close.
#include "platform/context.h"
#include "reports/rankings/start.h"

int main() {
  return klv::runProgram("VP3KLVA", [](klv::ProgramContext& ctx) { return klv::StartRankingProgram(ctx, "VP3KLVA"); });
}
