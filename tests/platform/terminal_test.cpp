#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/keydecode.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "platform/terminal_colour.h"
#include "platform/text.h"
#include "testkit/pty.h"

namespace klv {
namespace {

using test::inChild;
using test::Pty;

struct SeqCase {
  const char* bytes;
  Key key;
};

TEST(KeyDecoding, EverySequenceOfTheTerminalsGivesItsBiosKey) {
  using namespace key;
  const SeqCase cases[] = {
      // xterm normal and application cursor keys
      {"\x1b[A", Key::ext(Up)}, {"\x1b[B", Key::ext(Down)}, {"\x1b[C", Key::ext(Right)}, {"\x1b[D", Key::ext(Left)},
      {"\x1bOA", Key::ext(Up)}, {"\x1bOB", Key::ext(Down)}, {"\x1bOC", Key::ext(Right)}, {"\x1bOD", Key::ext(Left)},
      {"\x1b[H", Key::ext(Home)}, {"\x1b[F", Key::ext(End)}, {"\x1bOH", Key::ext(Home)}, {"\x1bOF", Key::ext(End)},
      // VT220 / Linux console / rxvt editing keys
      {"\x1b[1~", Key::ext(Home)}, {"\x1b[7~", Key::ext(Home)}, {"\x1b[4~", Key::ext(End)},
      {"\x1b[8~", Key::ext(End)}, {"\x1b[2~", Key::ext(Ins)}, {"\x1b[3~", Key::ext(Del)},
      {"\x1b[5~", Key::ext(PgUp)}, {"\x1b[6~", Key::ext(PgDn)},
      // function keys: xterm, VT220, Linux console
      {"\x1bOP", Key::ext(F1)}, {"\x1bOQ", Key::ext(F2)}, {"\x1bOR", Key::ext(F3)}, {"\x1bOS", Key::ext(F4)},
      {"\x1b[11~", Key::ext(F1)}, {"\x1b[12~", Key::ext(F2)}, {"\x1b[13~", Key::ext(F3)},
      {"\x1b[14~", Key::ext(F4)}, {"\x1b[15~", Key::ext(F5)}, {"\x1b[17~", Key::ext(F6)},
      {"\x1b[18~", Key::ext(F7)}, {"\x1b[19~", Key::ext(F8)}, {"\x1b[20~", Key::ext(F9)},
      {"\x1b[21~", Key::ext(F10)}, {"\x1b[[A", Key::ext(F1)}, {"\x1b[[B", Key::ext(F2)},
      {"\x1b[[C", Key::ext(F3)}, {"\x1b[[D", Key::ext(F4)}, {"\x1b[[E", Key::ext(F5)},
      // control keys and characters
      {"\r", Key::chr(Enter)}, {"\n", Key::chr(Enter)}, {"\x1bOM", Key::chr(Enter)}, {"\x7f", Key::chr(Backspace)},
      {"\b", Key::chr(Backspace)}, {"\t", Key::chr(Tab)}, {"a", Key::chr('a')}, {"7", Key::chr('7')},
      {" ", Key::chr(' ')}, {"\x03", Key::chr(3)},
      {"ñ", Key::chr(0xA4)}, {"Ñ", Key::chr(0xA5)}, {"á", Key::chr(0xA0)}, {"é", Key::chr(0x82)},
      {"ü", Key::chr(0x81)},
      // keys a DOS keyboard gave as extended codes: F11, F12, Shift-Tab, Alt with a letter or digit
      {"\x1b[23~", Key::ext(F11)}, {"\x1b[24~", Key::ext(F12)}, {"\x1b[Z", Key::ext(ShiftTab)},
      {"\033a", Key::ext(30)}, {"\033A", Key::ext(30)}, {"\033q", Key::ext(16)}, {"\033m", Key::ext(50)},
      {"\033x", Key::ext(45)}, {"\0331", Key::ext(120)}, {"\0330", Key::ext(129)},
      // modified cursor and function keys (xterm: 2 Shift, 3 Alt, 5 Ctrl); Shift leaves a cursor key as it is
      {"\x1b[1;5A", Key::ext(141)}, {"\x1b[1;5B", Key::ext(145)}, {"\x1b[1;5D", Key::ext(115)},
      {"\x1b[1;5C", Key::ext(116)}, {"\x1b[1;5H", Key::ext(119)}, {"\x1b[1;5F", Key::ext(117)},
      {"\x1b[5;5~", Key::ext(132)}, {"\x1b[6;5~", Key::ext(118)}, {"\x1b[3;5~", Key::ext(147)},
      {"\x1b[1;3A", Key::ext(152)}, {"\x1b[1;3D", Key::ext(155)}, {"\x1b[2;3~", Key::ext(162)},
      {"\x1b[1;7A", Key::ext(152)}, {"\x1b[1;2A", Key::ext(Up)}, {"\x1b[1;2C", Key::ext(Right)},
      {"\x1b[1;2P", Key::ext(ShiftF1)}, {"\x1b[15;2~", Key::ext(ShiftF1 + 4)}, {"\x1b[21;5~", Key::ext(CtrlF1 + 9)},
      {"\x1b[1;3S", Key::ext(AltF1 + 3)}, {"\x1b[23;2~", Key::ext(135)}, {"\x1b[24;5~", Key::ext(138)},
      {"\x1b[24;3~", Key::ext(140)},
  };
  for (const auto& c : cases) {
    const std::string b = c.bytes;
    auto d = decodeKeySequence(b);
    EXPECT_EQ(d.status, KeyDecode::Done) << testing::PrintToString(b);
    EXPECT_EQ(d.key, c.key) << testing::PrintToString(b);
    EXPECT_EQ(d.used, b.size()) << testing::PrintToString(b);
    // Every proper prefix of a sequence waits for the rest.
    for (std::size_t n = 1; n < b.size(); ++n)
      EXPECT_EQ(decodeKeySequence(b.substr(0, n)).status, KeyDecode::Incomplete) << testing::PrintToString(b) << n;
  }
}

TEST(KeyDecoding, EscAloneIsToldApartFromSequences) {
  // A lone Esc waits for the escape delay, then is the key.
  EXPECT_EQ(decodeKeySequence("\x1b").status, KeyDecode::Incomplete);
  auto d = decodeKeySequence("\x1b", true);
  EXPECT_EQ(d.status, KeyDecode::Done);
  EXPECT_EQ(d.key, Key::chr(key::Esc));
  EXPECT_EQ(d.used, 1u);
  // An unfinished sequence at the end of the delay: Esc, the rest are keys of their own.
  d = decodeKeySequence("\x1b[", true);
  EXPECT_EQ(d.key, Key::chr(key::Esc));
  EXPECT_EQ(d.used, 1u);
  // Esc typed ahead of a key that has no Alt form stays Esc.
  for (const char* b : {"\x1b\r", "\x1b\x1b", "\x1b.", "\x1b "}) {
    d = decodeKeySequence(b);
    EXPECT_EQ(d.status, KeyDecode::Done) << b;
    EXPECT_EQ(d.key, Key::chr(key::Esc)) << b;
    EXPECT_EQ(d.used, 1u) << b;
  }
  // A sequence followed by type-ahead takes only its own bytes.
  d = decodeKeySequence("\x1b[Ax");
  EXPECT_EQ(d.key, Key::ext(key::Up));
  EXPECT_EQ(d.used, 3u);
  // Alt+O is the start of a sequence until the delay ends.
  EXPECT_EQ(decodeKeySequence("\x1bO").status, KeyDecode::Incomplete);
  d = decodeKeySequence("\x1bO", true);
  EXPECT_EQ(d.key, Key::ext(24));
  EXPECT_EQ(d.used, 2u);
}

TEST(KeyDecoding, WhatMakesNoKeyIsDroppedWhole) {
  const struct {
    std::string bytes;
    std::size_t used;
  } cases[] = {
      {"\x1b[25~", 5},     // no key of the keyboard
      {"\x1b[1;5Z", 6},
      {"\x1b[?1;2c", 7},   // a terminal's answer
      {"\x1b[1;2;3A", 8},
      {"\x1bOZ", 3},
      {"\x1b[[Z", 4},
      {std::string("\0", 1), 1},
      {"€", 3},          // no code page 437 form
      {"\xff", 1},       // not UTF-8
      {"\xc3" "a", 1},   // broken UTF-8
  };
  for (const auto& c : cases) {
    auto d = decodeKeySequence(c.bytes);
    EXPECT_EQ(d.status, KeyDecode::Ignored) << testing::PrintToString(c.bytes);
    EXPECT_EQ(d.used, c.used) << testing::PrintToString(c.bytes);
  }
  // A UTF-8 character cut short by the delay is dropped.
  EXPECT_EQ(decodeKeySequence("\xc3").status, KeyDecode::Incomplete);
  EXPECT_EQ(decodeKeySequence("\xc3", true).status, KeyDecode::Ignored);
}

TEST(TerminalColours, DosAttributesMapToTheTerminalsColours) {
  // curses numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
  const struct {
    int fg, bg;
    int colours;
    TermAttr want;
  } cases[] = {
      {7, 0, 256, {7, 0, false, false, false}},    // light grey on black
      {15, 1, 256, {15, 4, false, false, false}},  // bright white on blue
      {15, 1, 8, {7, 4, true, false, false}},      // bright as bold on 8 colours
      {1, 4, 16, {4, 1, false, false, false}},     // blue on red
      {3, 6, 8, {6, 3, false, false, false}},      // cyan on brown
      {5, 2, 8, {5, 2, false, false, false}},      // magenta on green
      {14, 0, 16, {11, 0, false, false, false}},   // yellow
      {14, 0, 8, {3, 0, true, false, false}},
      {8, 0, 8, {0, 0, true, false, false}},       // dark grey
      {16 + 4, 7, 256, {1, 7, false, true, false}},  // blinking red on grey
      {16 + 12, 1, 8, {1, 4, true, true, false}},    // blinking bright red
      {0, 7, 0, {0, 7, false, false, true}},       // no colours: light background reversed
      {7, 0, 0, {7, 0, false, false, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mapDosAttr(makeAttr(c.fg, c.bg), c.colours), c.want) << c.fg << " on " << c.bg << " / " << c.colours;
}

TEST(Terminal, OpensOnlyWhenInputAndOutputAreTerminals) {
  Pty pty;
  ASSERT_GE(pty.master, 0);
  int null = open("/dev/null", O_RDWR);
  auto openIt = [] {
    setenv("TERM", "xterm-256color", 1);
    auto vm = VideoMemory::createPrivate();
    return Terminal::open(*vm) ? 1 : 0;
  };
  // Input from /dev/null, output to the pty; input from the pty, output to /dev/null.
  EXPECT_EQ(inChild(null, -1, openIt, &pty), 0);
  EXPECT_EQ(inChild(-1, null, openIt, &pty), 0);
  EXPECT_EQ(inChild(null, null, openIt), 0);
  // Both on the pty: a real terminal.
  EXPECT_EQ(inChild(-1, -1, openIt, &pty), 1 << 8);
  close(null);
}

// The program side of the pty tests: a coloured line of box characters, then
// F1, then Esc alone.
int drawAndReadKeys() {
  setenv("TERM", "xterm-256color", 1);
  auto vm = VideoMemory::createPrivate();
  Screen s(*vm);
  s.color(15, 1);
  s.printAt(1, 1, cp("┌─┐ año"));
  auto t = Terminal::open(*vm);
  if (!t) return 10;
  if (!t->waitKey().isExt(key::F1)) return 11;
  s.cursorShape(0, 8);  // the overwrite mode's block
  s.printAt(2, 1, "listo");
  if (!t->waitKey().is(key::Esc)) return 12;
  return 0;
}

bool canonical(int fd) {
  termios tio{};
  tcgetattr(fd, &tio);
  return (tio.c_lflag & ICANON) != 0;
}

TEST(Terminal, DrawsGlyphsAndColoursAndReadsKeysOnAPty) {
  Pty pty;
  ASSERT_GE(pty.master, 0);
  ASSERT_TRUE(canonical(pty.master));
  int step = 0;
  std::string out;
  bool rawWhileRunning = false;
  int st = inChild(-1, -1, drawAndReadKeys, &pty, &out, [&](pid_t, const std::string& seen) {
    if (step == 0 && seen.find("\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 a\xc3\xb1o") != std::string::npos) {
      rawWhileRunning = !canonical(pty.master);
      (void)!write(pty.master, "\x1bOP", 3);
      step = 1;
    } else if (step == 1 && seen.find("listo") != std::string::npos) {
      (void)!write(pty.master, "\x1b", 1);  // Esc alone
      step = 2;
    }
  });
  EXPECT_EQ(step, 2) << testing::PrintToString(out);
  ASSERT_TRUE(WIFEXITED(st)) << st;
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_TRUE(rawWhileRunning);
  EXPECT_NE(out.find("\x1b[97m"), std::string::npos) << "bright white";
  EXPECT_NE(out.find("\x1b[44m"), std::string::npos) << "blue background";
  // The cursor's shape with the terminal's cursor-style control: the
  // underline first, the block once asked for, the terminal's own at the end.
  const auto underline = out.find("\x1b[3 q"), block = out.find("\x1b[1 q", underline), own = out.rfind("\x1b[2 q");
  EXPECT_NE(underline, std::string::npos);
  EXPECT_NE(block, std::string::npos);
  EXPECT_NE(own, std::string::npos);
  EXPECT_GT(own, block);
  // Given back at the end: the main screen again and line mode.
  EXPECT_NE(out.rfind("\x1b[?1049l"), std::string::npos);
  EXPECT_TRUE(canonical(pty.master));
}

// A program at work that never waits for a key: a wait line shown at once,
// then a counter drawn over and over. Each step ends when a byte comes on
// `go` (from the test, once it has seen what it waits for).
int workWithoutKeyWaits(int go) {
  setenv("TERM", "xterm-256color", 1);
  auto vm = VideoMemory::createPrivate();
  Screen s(*vm);
  auto t = Terminal::open(*vm);
  if (!t) return 10;
  auto told = [go](int timeoutMs) {
    pollfd p{go, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char c;
    return read(go, &c, 1) == 1;
  };
  s.showCursor(false);
  s.printAt(24, 2, "Creando Indice");
  s.present();
  if (!told(-1)) return 11;
  for (long i = 0; !told(0); ++i) s.printAt(1, 1, std::to_string(i));
  return 0;
}

TEST(Terminal, WhatChangesWhileTheProgramWorksReachesTheTerminal) {
  Pty pty;
  ASSERT_GE(pty.master, 0);
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  int step = 0;
  std::size_t counterFrom = 0;
  std::string out;
  const int st = inChild(
      -1, -1, [&] { return workWithoutKeyWaits(go[0]); }, &pty, &out,
      [&](pid_t, const std::string& seen) {
        if (step == 0 && seen.find("Creando Indice") != std::string::npos) {
          counterFrom = seen.size();
          (void)!write(go[1], "1", 1);
          step = 1;
        } else if (step == 1) {
          // The counter drawn twice (the cursor is hidden: row 1 is reached
          // only to draw the counter), with no key wait in between.
          std::size_t draws = 0;
          for (auto at = seen.find("\x1b[1;", counterFrom); at != std::string::npos; at = seen.find("\x1b[1;", at + 1))
            ++draws;
          if (draws >= 2) {
            (void)!write(go[1], "2", 1);
            step = 2;
          }
        }
      });
  close(go[0]);
  close(go[1]);
  EXPECT_EQ(step, 2) << testing::PrintToString(out);
  ASSERT_TRUE(WIFEXITED(st)) << st;
  EXPECT_EQ(WEXITSTATUS(st), 0);
}

TEST(Terminal, IsGivenBackWhenTheProgramIsKilled) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    Pty pty;
    ASSERT_GE(pty.master, 0);
    bool sent = false;
    std::string out;
    int st = inChild(-1, -1, drawAndReadKeys, &pty, &out, [&](pid_t pid, const std::string& seen) {
      if (!sent && seen.find("a\xc3\xb1o") != std::string::npos) {
        kill(pid, sig);
        sent = true;
      }
    });
    ASSERT_TRUE(sent) << sig;
    EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == sig) << sig << " status " << st;
    auto shown = out.find("a\xc3\xb1o");
    EXPECT_NE(out.find("\x1b[?1049l", shown), std::string::npos) << sig;
    EXPECT_TRUE(canonical(pty.master)) << sig;
  }
}

}  // namespace
}  // namespace klv
