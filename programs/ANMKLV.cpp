// The waiter name update from POS-B.
#include "maintenance/names.h"

int main() { return klv::runProgram("ANMKLV", klv::AnmklvMain); }
