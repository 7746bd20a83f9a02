/*
 * Runs Brvklv2Main through runProgram, whose result becomes the exit status.
 */
#include "shell/startprogram.h"

int main() { return klv::runProgram("BRVKLV2", klv::Brvklv2Main); }
