// Pick list of the PLU records in use.
#include "maintenance/picklists.h"

int main() {
  return klv::runProgram("PLUKLV", [](klv::ProgramContext& ctx) { return klv::RunPickList(ctx, "PLUKLV"); });
}
