#pragma once
// Copy of the whole text screen into a program buffer and back, so that a
// window or a child program leaves the screen as it found it.
#include <array>
#include <cstdint>

#include "platform/context.h"

namespace klv {

// The 4000-byte screen image (character and attribute per cell, as video
// memory holds them) with the cursor and the colours of the moment.
struct ScreenBuffer {
  std::array<std::uint8_t, kScreenBytes> image{};
  bool holdsState = false;  // false until saved: a restore then copies the cells only
  std::int16_t cursorRow = 1, cursorCol = 1;
  std::uint8_t cursorVisible = 0, cursorStart = 0, cursorStop = 0;
  std::uint8_t fg = 7, bg = 0;
};

struct ScreenBufferFields {
  ScreenBuffer screenBuffer;
};

void SaveScreen(Screen& s, ScreenBuffer& buffer);
void RestoreScreen(Screen& s, const ScreenBuffer& buffer);
void SaveScreenToBuffer(Screen& s, ScreenBufferFields& sb);
void RestoreScreenFromBuffer(Screen& s, const ScreenBufferFields& sb);

}  // namespace klv
