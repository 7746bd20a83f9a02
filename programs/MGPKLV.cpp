/*
 * Runs MgpklvMain through runProgram, whose result becomes the exit status.
 */
#include "statsdb/posutils.h"

int main() { return klv::runProgram("MGPKLV", klv::MgpklvMain); }
