#include "shared/screencopy.h"

namespace klv {

namespace {

// The cursor and the colours of the moment, between video memory's state and
// a buffer (the fields have the same names and types on both sides).
template <class From, class To>
void copyCursorAndColours(const From& from, To& to) {
  to.cursorRow = from.cursorRow;
  to.cursorCol = from.cursorCol;
  to.cursorVisible = from.cursorVisible;
  to.cursorStart = from.cursorStart;
  to.cursorStop = from.cursorStop;
  to.fg = from.fg;
  to.bg = from.bg;
}

}  // namespace

void SaveScreen(Screen& s, ScreenBuffer& buffer) {
  VideoMemory& vm = s.video();
  vm.copyOut(buffer.image.data());
  copyCursorAndColours(vm.state(), buffer);
  buffer.holdsState = true;
}

void RestoreScreen(Screen& s, const ScreenBuffer& buffer) {
  VideoMemory& vm = s.video();
  vm.copyIn(buffer.image.data());
  if (!buffer.holdsState) return;
  copyCursorAndColours(buffer, vm.state());
  vm.touch();
}

void SaveScreenToBuffer(Screen& s, ScreenBufferFields& sb) { SaveScreen(s, sb.screenBuffer); }
void RestoreScreenFromBuffer(Screen& s, const ScreenBufferFields& sb) { RestoreScreen(s, sb.screenBuffer); }

}  // namespace klv
