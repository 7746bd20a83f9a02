// Waiter productivity: the waiters ranked by sales for a day, the month and the year to date.
#include "platform/context.h"
#include "reports/rankings/start.h"

int main() {
  return klv::runProgram("VM7KLV", [](klv::ProgramContext& ctx) { return klv::StartRankingProgram(ctx, "VM7KLV"); });
}
