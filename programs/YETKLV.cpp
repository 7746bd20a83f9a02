// The card editor's waiter list by number.
#include "maintenance/picklists.h"

int main() {
  return klv::runProgram("YETKLV", [](klv::ProgramContext& ctx) { return klv::RunPickList(ctx, "YETKLV"); });
}
