// Pick list of the sub-categories of ASC-B.
#include "maintenance/picklists.h"

int main() {
  return klv::runProgram("ESBKLV", [](klv::ProgramContext& ctx) { return klv::RunPickList(ctx, "ESBKLV"); });
}
