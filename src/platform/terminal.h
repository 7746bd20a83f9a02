#pragma once
// The real terminal: renders the video memory through ncursesw (code page 437
// glyphs, DOS colours, blink) and decodes keys into BIOS codes. Output is lazy:
// what changed is drawn before each key wait. The terminal is restored on every
// exit, signals included.
#include <memory>

#include "platform/keys.h"
#include "platform/video.h"

namespace klv {

class Terminal : public KeySource {
 public:
  // The terminal of this process, or nullptr when there is none (standard input
  // or output is not a terminal): the run is unattended.
  static std::unique_ptr<Terminal> open(VideoMemory& video);
  // Draws what changed since the last refresh.
  virtual void refresh() = 0;
  // Hands the terminal to a child program, and takes it back with a whole repaint.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Gives the terminal back at the end of the program. With keepScreen (the
  // first program of the terminal), what the program leaves on the screen
  // stays there, as on the original machine: a terminal that showed the
  // program on its alternate screen gets the screen's text written again.
  virtual void close(bool keepScreen) = 0;
};

}  // namespace klv
