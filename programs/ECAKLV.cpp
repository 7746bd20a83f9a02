// Pick list of the categories of ASC-B.
#include "maintenance/picklists.h"

int main() {
  return klv::runProgram("ECAKLV", [](klv::ProgramContext& ctx) { return klv::RunPickList(ctx, "ECAKLV"); });
}
