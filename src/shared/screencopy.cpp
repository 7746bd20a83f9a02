/*
 * Copies the cells of video memory, the cursor and the colours into a caller's buffer and puts
 * them back. A buffer holds one screen, so a second save into it replaces the first.
 */
#include "shared/screencopy.h"

namespace klv {

void SaveScreen(Screen& s, ScreenBuffer& buffer) {
  VideoMemory& vm = s.video();
  vm.copyOut(buffer.image.data());
  const VideoState& st = vm.state();
  buffer.cursorRow = st.cursorRow;
  buffer.cursorCol = st.cursorCol;
  buffer.cursorVisible = st.cursorVisible;
  buffer.cursorStart = st.cursorStart;
  buffer.cursorStop = st.cursorStop;
  buffer.fg = st.fg;
  buffer.bg = st.bg;
  buffer.holdsState = true;
}

void RestoreScreen(Screen& s, const ScreenBuffer& buffer) {
  VideoMemory& vm = s.video();
  vm.copyIn(buffer.image.data());
  // The cells are already back at this point. Without a saved state the cursor and colours stay as
  // they are now, instead of taking the buffer's default values.
  if (!buffer.holdsState) return;
  VideoState& st = vm.state();
  st.cursorRow = buffer.cursorRow;
  st.cursorCol = buffer.cursorCol;
  st.cursorVisible = buffer.cursorVisible;
  st.cursorStart = buffer.cursorStart;
  st.cursorStop = buffer.cursorStop;
  st.fg = buffer.fg;
  st.bg = buffer.bg;
  vm.touch();
}

void SaveScreenToBuffer(Screen& s, ScreenBufferFields& sb) { SaveScreen(s, sb.screenBuffer); }
void RestoreScreenFromBuffer(Screen& s, const ScreenBufferFields& sb) { RestoreScreen(s, sb.screenBuffer); }

}  // namespace klv
