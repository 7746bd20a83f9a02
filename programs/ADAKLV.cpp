/*
 * Runs AdaklvMain through runProgram, whose result becomes the exit status.
 */
#include "statsdb/previousdays.h"

int main() { return klv::runProgram("ADAKLV", klv::AdaklvMain); }
