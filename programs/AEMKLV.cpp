// The waiter card editor.
#include "maintenance/cards.h"

int main() { return klv::runProgram("AEMKLV", klv::AemklvMain); }
