/*
 * Turns cursor, colour and text calls into character and attribute cells of the video memory,
 * whose state also holds the cursor and colours. Text is written in the colours current at the
 * call, and touch() follows a whole operation, not each cell.
 */
#include "platform/screen.h"

#include <algorithm>

namespace klv {

// Leaves touch() to the caller, so printAt() makes one change of the move and the text.
// Out-of-range positions are clamped: 0, 90 becomes row 1, column 80.
void Screen::moveCursor(int row, int col) {
  auto& s = vm_.state();
  s.cursorRow = static_cast<std::int16_t>(std::clamp(row, 1, kRows));
  s.cursorCol = static_cast<std::int16_t>(std::clamp(col, 1, kCols));
}

void Screen::locate(int row, int col) {
  moveCursor(row, col);
  vm_.touch();
}

// No touch() here: colours alter only cells written later.
void Screen::color(int fg, int bg) {
  vm_.state().fg = static_cast<std::uint8_t>(fg & 31);
  vm_.state().bg = static_cast<std::uint8_t>(bg & 7);
}

void Screen::color(int fg) { vm_.state().fg = static_cast<std::uint8_t>(fg & 31); }

void Screen::showCursor(bool visible) {
  vm_.state().cursorVisible = visible ? 1 : 0;
  vm_.touch();
}

void Screen::cursorShape(int start, int stop) {
  vm_.state().cursorStart = static_cast<std::uint8_t>(start);
  vm_.state().cursorStop = static_cast<std::uint8_t>(stop);
  vm_.touch();
}

void Screen::print(std::string_view text) {
  auto& s = vm_.state();
  const auto a = attr();
  // Text that ends before the row's last column (a field, a progress figure):
  // its cells written in one pass, the cursor left after it.
  if (s.cursorRow >= 1 && s.cursorRow <= kRows && s.cursorCol >= 1 &&
      text.size() < static_cast<std::size_t>(kCols - s.cursorCol + 1)) {
    // This bypasses put(), hence the range test above. From column 78 two characters fit here,
    // leaving the cursor at 80; a third needs the wrapping loop.
    std::uint8_t* cell = s.image.data() + VideoMemory::index(s.cursorRow, s.cursorCol);
    for (unsigned char c : text) {
      *cell++ = c;
      *cell++ = a;
    }
    s.cursorCol = static_cast<std::int16_t>(s.cursorCol + text.size());
    vm_.touch();
    return;
  }
  for (unsigned char c : text) {
    vm_.put(s.cursorRow, s.cursorCol, c, a);
    if (s.cursorCol < kCols) {
      ++s.cursorCol;
    } else if (s.cursorRow < kRows) {
      s.cursorCol = 1;
      ++s.cursorRow;
    } else {
      break;  // the last cell of the screen is written: the screen does not scroll, the rest is dropped
    }
  }
  vm_.touch();
}

void Screen::newLine() {
  auto& s = vm_.state();
  s.cursorCol = 1;
  if (s.cursorRow < kRows) ++s.cursorRow;
  vm_.touch();
}

// A text that fills its row has already wrapped: 80 characters from column 1 of row 5 leave the
// cursor on row 7.
void Screen::printLine(std::string_view text) {
  print(text);
  newLine();
}

void Screen::cls() {
  const auto a = attr();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) vm_.put(r, c, ' ', a);
  locate(1, 1);
}

void Screen::fill(int row, int col, int count, std::uint8_t ch) {
  const auto a = attr();
  for (int i = 0; i < count; ++i) vm_.put(row, col + i, ch, a);
  vm_.touch();
}

void Screen::beep() {
  ++vm_.state().beeps;
  vm_.touch();
}

std::string Screen::rowText(int row) const { return text(row, 1, kCols); }

std::string Screen::text(int row, int col, int len) const {
  std::string out;
  if (row < 1 || row > kRows) return out;
  // Columns left of 1 still count towards len: col -1 with len 4 gives columns 1 and 2.
  for (int c = std::max(col, 1); c < col + len && c <= kCols; ++c) out += static_cast<char>(vm_.charAt(row, c));
  return out;
}

}  // namespace klv
