#include "platform/terminal.h"

namespace klv {

// Placeholder until the ncurses renderer lands: every run is unattended.
std::unique_ptr<Terminal> Terminal::open(VideoMemory&) { return nullptr; }

}  // namespace klv
