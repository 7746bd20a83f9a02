// The PLU name update from ASC-B.
#include "maintenance/names.h"

int main() { return klv::runProgram("ANPKLV", klv::AnpklvMain); }
