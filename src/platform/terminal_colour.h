#pragma once
// DOS attribute byte -> what the terminal draws: colour numbers in the
// terminal's (curses') order, bold for bright foregrounds on 8-colour
// terminals, blink, and reverse video where there are no colours at all.
#include <cstdint>

namespace klv {

struct TermAttr {
  short fg = 7, bg = 0;  // curses colour numbers
  bool bold = false;     // bright foreground shown as bold
  bool blink = false;
  bool reverse = false;  // light background on a terminal without colours
  bool operator==(const TermAttr&) const = default;
};

// DOS colour 0-7 (black, blue, green, cyan, red, magenta, brown, light grey)
// to the curses colour number (black, red, green, yellow, blue, magenta, cyan, white).
constexpr short cursesColour(int dos) {
  constexpr short table[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return table[dos & 7];
}

// `colours`: the number of colours the terminal has (curses COLORS; 0 when none).
constexpr TermAttr mapDosAttr(std::uint8_t attr, int colours) {
  TermAttr t;
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  const bool bright = fg >= 8;
  t.fg = cursesColour(fg);
  t.bg = cursesColour(bg);
  if (bright) {
    if (colours >= 16)
      t.fg = static_cast<short>(t.fg + 8);
    else
      t.bold = true;
  }
  t.blink = (attr & 0x80) != 0;
  t.reverse = colours < 8 && bg != 0;
  return t;
}

}  // namespace klv
