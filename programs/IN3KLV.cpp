/*
 * Runs In3klvMain through runProgram, whose result becomes the exit status.
 */
#include "statsdb/in3klv.h"

int main() { return klv::runProgram("IN3KLV", klv::In3klvMain); }
