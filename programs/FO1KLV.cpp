/*
 * Runs Fo1klvMain through runProgram, whose result becomes the exit status.
 */
#include "statsdb/posutils.h"

int main() { return klv::runProgram("FO1KLV", klv::Fo1klvMain); }
