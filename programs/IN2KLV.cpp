/*
 * Runs In2klvMain through runProgram, whose result becomes the exit status.
 */
#include "statsdb/in2klv.h"

int main() { return klv::runProgram("IN2KLV", klv::In2klvMain); }
