// High movers: the PLUs ranked by units for a day, the month and the year to date.
#include "platform/context.h"
#include "reports/rankings/start.h"

int main() {
  return klv::runProgram("VP3KLV", [](klv::ProgramContext& ctx) { return klv::StartRankingProgram(ctx, "VP3KLV"); });
}
