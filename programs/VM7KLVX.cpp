// Waiter productivity, unattended: run by the day close.
#include "platform/context.h"
#include "reports/rankings/start.h"

int main() {
  return klv::runProgram("VM7KLVX", [](klv::ProgramContext& ctx) { return klv::StartRankingProgram(ctx, "VM7KLVX"); });
}
