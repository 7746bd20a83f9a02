// The main menu: the pop-up tree through which every report and maintenance
// program is started.
#include "platform/context.h"
#include "shell/menu.h"

int main() { return klv::runProgram("MENKLV", klv::MENKLVMain); }
