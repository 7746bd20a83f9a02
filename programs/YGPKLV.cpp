// The card editor's waiter list by group.
#include "maintenance/picklists.h"

int main() {
  return klv::runProgram("YGPKLV", [](klv::ProgramContext& ctx) { return klv::RunPickList(ctx, "YGPKLV"); });
}
