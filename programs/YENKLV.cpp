// The card editor's waiter list by name.
#include "maintenance/picklists.h"

int main() {
  return klv::runProgram("YENKLV", [](klv::ProgramContext& ctx) { return klv::RunPickList(ctx, "YENKLV"); });
}
