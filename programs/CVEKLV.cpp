/*
 * Runs CveklvMain through runProgram, whose result becomes the exit status.
 */
#include "shell/cveklv.h"

int main() { return klv::runProgram("CVEKLV", klv::CveklvMain); }
