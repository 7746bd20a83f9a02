// Annual sales statistics: grid, work index, export file and printout.
#include "platform/context.h"
#include "reports/engine/statistics.h"

int main() { return klv::runProgram("E01KLV", klv::E01KLVMain); }
