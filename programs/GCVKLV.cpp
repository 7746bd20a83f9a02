/*
 * Runs GcvklvMain through runProgram, whose result becomes the exit status.
 */
#include "shell/passwordfile.h"

int main() { return klv::runProgram("GCVKLV", klv::GcvklvMain); }
