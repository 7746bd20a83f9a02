// Annual sales statistics printed by report kind, with progress.
#include "platform/context.h"
#include "reports/engine/statistics.h"

int main() { return klv::runProgram("VTAKLV", klv::VTAKLVMain); }
