/*
 * Runs McaklvMain through runProgram, whose result becomes the exit status.
 */
#include "shell/mcaklv.h"

int main() { return klv::runProgram("MCAKLV", klv::McaklvMain); }
