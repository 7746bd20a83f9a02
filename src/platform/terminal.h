#pragma once
// The real terminal: renders the video memory with the terminal's own control
// sequences (terminfo, padding included): code page 437 glyphs, DOS colours,
// blink, the cursor's shape; and decodes keys into BIOS codes. Output is lazy:
// what changed is drawn before each key wait, while the program works (every
// 50 ms or so, checked as the screen is written) and at once when asked
// (before work that may take long, before a child starts). The terminal is
// restored on every exit, signals included. While the terminal is smaller
// than the screen, keys typed are refused with the bell.
//
// One screen per terminal, as on the original machine: the first program sets
// the terminal up (alternate screen, raw input) and its children draw on the
// same screen, into the same video memory, without setting it up again or
// giving it back. What the terminal shows is kept in the shared video memory,
// so each program draws only what differs from it.
#include <memory>
#include <stdexcept>

#include "platform/keys.h"
#include "platform/video.h"

namespace klv {

// A terminal that cannot show the screen: it cannot place the cursor (a
// printing terminal such as TERM=dumb, or a type the terminal descriptions do
// not know). The program ends before drawing anything.
struct TerminalRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Milliseconds of a steady clock: what paces the drawing while a program works.
using MillisecondClock = long (*)();

class Terminal : public KeySource, public Presenter {
 public:
  // The terminal of this process, or nullptr when there is none (standard input
  // or output is not a terminal): the run is unattended. Throws
  // TerminalRefused for a terminal that cannot show the screen. `clock`
  // (tests): in place of the system's steady clock.
  static std::unique_ptr<Terminal> open(VideoMemory& video, MillisecondClock clock = nullptr);
  // Draws what changed since the last refresh.
  virtual void refresh() = 0;
  // Around a child program of the suite, which draws on the same screen: the
  // screen is brought up to date before it starts; afterwards the keyboard is
  // this program's again and what the terminal may not show is drawn again
  // (the whole screen when the child did not end normally).
  virtual void beforeChild() = 0;
  virtual void afterChild(bool endedNormally) = 0;
  // Another program is loaded in this one's place and takes the terminal over
  // as it is, screen and all. afterChild() when the loading failed.
  virtual void beforeLoad() = 0;
  // Gives the terminal back at the end of the program. The program that set
  // the terminal up (or one loaded in its place) leaves what the screen shows
  // there, as on the original machine: a terminal that showed the suite on its
  // alternate screen gets the screen's text written again. A child gives
  // nothing back: its caller goes on on the same screen.
  virtual void close() = 0;
};

}  // namespace klv
