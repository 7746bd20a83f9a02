// Totals report by amount, unattended: run by the day close.
#include "platform/context.h"
#include "reports/engine/unattended.h"

int main() { return klv::runProgram("VT1KLVX", klv::VT1KLVXMain); }
