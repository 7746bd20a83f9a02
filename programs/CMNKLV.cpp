/*
 * Runs CmnklvMain through runProgram, whose result becomes the exit status.
 */
#include "shell/optionlist.h"

int main() { return klv::runProgram("CMNKLV", klv::CmnklvMain); }
