/*
 * Runs BdaklvMain through runProgram, whose result becomes the exit status.
 */
#include "statsdb/previousdays.h"

int main() { return klv::runProgram("BDAKLV", klv::BdaklvMain); }
