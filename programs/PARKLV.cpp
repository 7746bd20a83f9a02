// The parameters editor.
#include "maintenance/parameters.h"

int main() { return klv::runProgram("PARKLV", klv::ParklvMain); }
