/*
 * Runs IntklvMain through runProgram, whose result becomes the exit status.
 */
#include "statsdb/intklv.h"

int main() { return klv::runProgram("INTKLV", klv::IntklvMain); }
