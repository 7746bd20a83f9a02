// Pick list of the waiter cards in use.
#include "maintenance/picklists.h"

int main() {
  return klv::runProgram("MROKLV", [](klv::ProgramContext& ctx) { return klv::RunPickList(ctx, "MROKLV"); });
}
