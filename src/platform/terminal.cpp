#include "platform/terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/keydecode.h"
#include "platform/terminal_colour.h"
#include "platform/text.h"

namespace klv {
namespace {

// Milliseconds to wait for the rest of an escape sequence before a lone Esc.
constexpr int kEscDelayMs = 40;

// Whether curses holds the terminal, for the exit and signal paths that must
// give it back. Process-wide by nature: there is one terminal per process.
volatile std::sig_atomic_t gCursesActive = 0;

void restoreAtExit() {
  if (gCursesActive) {
    gCursesActive = 0;
    endwin();
  }
}

void restoreOnSignal(int sig) {
  if (gCursesActive) {
    gCursesActive = 0;
    endwin();
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void installRestoreHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restoreAtExit);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;  // keep nohup and the like
    struct sigaction sa {};
    sa.sa_handler = restoreOnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

// Curses wants a UTF-8 character type to draw the glyphs; the rest of the
// locale (numbers, collation) stays "C" for the programs.
void chooseCharacterLocale() {
  if (!std::setlocale(LC_CTYPE, "") || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

class CursesTerminal : public Terminal {
 public:
  CursesTerminal(VideoMemory& video, SCREEN* screen) : video_(video), screen_(screen) {
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // sequences are decoded by decodeKeySequence
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscDelayMs);
    leaveok(stdscr, FALSE);
    if (has_colors()) {
      start_color();
      colours_ = COLORS;
    }
    drawnBeeps_ = video_.state().beeps;  // bells rung before this program are not ours
    gCursesActive = 1;
    installRestoreHandlers();
  }

  ~CursesTerminal() override {
    if (gCursesActive) {
      gCursesActive = 0;
      endwin();
    }
    delscreen(screen_);
  }

  void close(bool keepScreen) override {
    if (suspended_ || !gCursesActive) return;
    refresh();
    const char* smcup = tigetstr(const_cast<char*>("smcup"));
    const bool alternate = smcup && smcup != reinterpret_cast<char*>(-1) && *smcup;
    gCursesActive = 0;
    endwin();
    if (!keepScreen || !alternate) return;
    int last = kRows;
    while (last > 0 && trimRight(screenRow(last)).empty()) --last;
    std::string out;
    for (int r = 1; r <= last; ++r) out += toUtf8(trimRight(screenRow(r))) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }

  void refresh() override {
    if (suspended_) return;
    const VideoState& s = video_.state();
    if (shadowValid_ && s.generation == drawnGeneration_ && s.beeps == drawnBeeps_) return;
    draw();
    if (s.beeps != drawnBeeps_) ::beep();
    drawnGeneration_ = s.generation;
    drawnBeeps_ = s.beeps;
  }

  void suspend() override {
    if (suspended_) return;
    def_prog_mode();
    endwin();
    gCursesActive = 0;
    suspended_ = true;
  }

  void resume() override {
    if (!suspended_) return;
    suspended_ = false;
    reset_prog_mode();
    gCursesActive = 1;
    shadowValid_ = false;
    cursorMode_ = -1;
    clearok(curscr, TRUE);
    refresh();
  }

  Key waitKey() override {
    for (;;) {
      if (lost_) return Key::chr(key::Esc);
      if (auto k = takeKey(false)) return *k;
      refresh();
      int c = readByte(pending_.empty() ? -1 : kEscDelayMs);
      if (c == ERR) {
        if (pending_.empty()) {
          if (hungUp()) lost_ = true;  // the terminal is gone: behave as an unattended run
          continue;
        }
        if (auto k = takeKey(true)) return *k;
      }
    }
  }

  bool keyPending() override {
    if (lost_) return false;
    refresh();
    while (readByte(0) != ERR) {
    }
    // Drop what makes no key; an unfinished sequence counts as a key coming.
    for (;;) {
      auto d = decodeKeySequence(pending_);
      if (d.status != KeyDecode::Ignored) break;
      pending_.erase(0, d.used);
    }
    return !pending_.empty();
  }

 private:
  // One input byte, waiting `timeoutMs` (-1: for ever); ERR when none came.
  // A window resize repaints and goes on waiting.
  int readByte(int timeoutMs) {
    for (;;) {
      wtimeout(stdscr, timeoutMs);
      int c = wgetch(stdscr);
      if (c == KEY_RESIZE) {
        shadowValid_ = false;
        clearok(curscr, TRUE);
        refresh();
        continue;
      }
      if (c == ERR || (c >= 0 && c <= 0xFF)) {
        if (c != ERR) pending_ += static_cast<char>(c);
        return c;
      }
    }
  }

  static bool hungUp() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return !isatty(STDIN_FILENO) || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)));
  }

  // The first key of the bytes read so far, if they make one.
  std::optional<Key> takeKey(bool timedOut) {
    while (!pending_.empty()) {
      auto d = decodeKeySequence(pending_, timedOut);
      if (d.status == KeyDecode::Incomplete) return std::nullopt;
      pending_.erase(0, d.used);
      if (d.status == KeyDecode::Done) return d.key;
    }
    return std::nullopt;
  }

  short pairFor(short fg, short bg) {
    if (colours_ < 8) return 0;
    short& p = pairs_[fg & 15][bg & 7];
    if (p == 0) {
      if (nextPair_ >= COLOR_PAIRS) return 0;
      if (init_pair(nextPair_, fg, bg) == ERR) return 0;
      p = nextPair_++;
    }
    return p;
  }

  void drawCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    const TermAttr t = mapDosAttr(attr, colours_);
    attr_t a = A_NORMAL;
    if (t.bold) a |= A_BOLD;
    if (t.blink) a |= A_BLINK;
    if (t.reverse) a |= A_REVERSE;
    wchar_t text[2] = {static_cast<wchar_t>(glyphOf(ch)), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, a, pairFor(t.fg, t.bg), nullptr);
    mvwadd_wch(stdscr, row, col, &cc);  // the last cell of the screen reports ERR, but is drawn
  }

  void draw() {
    const VideoState& s = video_.state();
    const int rows = std::min(LINES, kRows), cols = std::min(COLS, kCols);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const int i = (r * kCols + c) * 2;
        const std::uint8_t ch = s.image[i], attr = s.image[i + 1];
        if (shadowValid_ && shadow_[i] == ch && shadow_[i + 1] == attr) continue;
        drawCell(r, c, ch, attr);
      }
    }
    shadow_ = s.image;
    shadowValid_ = true;
    const int row = s.cursorRow - 1, col = s.cursorCol - 1;
    const bool visible = s.cursorVisible && row >= 0 && row < rows && col >= 0 && col < cols;
    // A cursor taller than half the cell is the block cursor.
    int mode = !visible ? 0 : (s.cursorStop - s.cursorStart >= 3 ? 2 : 1);
    if (mode != cursorMode_) {
      if (curs_set(mode) == ERR && mode == 2) curs_set(1);
      cursorMode_ = mode;
    }
    if (visible) wmove(stdscr, row, col);
    wnoutrefresh(stdscr);
    doupdate();
  }

  std::string screenRow(int r) const {
    std::string row;
    for (int c = 1; c <= kCols; ++c) row += static_cast<char>(video_.charAt(r, c));
    return row;
  }

  VideoMemory& video_;
  SCREEN* screen_;
  int colours_ = 0;
  short nextPair_ = 1;
  std::array<std::array<short, 8>, 16> pairs_{};
  std::array<std::uint8_t, kScreenBytes> shadow_{};
  bool shadowValid_ = false;
  std::uint32_t drawnGeneration_ = 0, drawnBeeps_ = 0;
  int cursorMode_ = -1;
  bool suspended_ = false;
  bool lost_ = false;
  std::string pending_;  // input bytes not yet made into keys
};

}  // namespace

std::unique_ptr<Terminal> Terminal::open(VideoMemory& video) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  if (gCursesActive) return nullptr;  // one terminal per process
  chooseCharacterLocale();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) {
    std::fprintf(stderr, "Unknown terminal type; running without a screen.\n");
    return nullptr;
  }
  set_term(screen);
  return std::make_unique<CursesTerminal>(video, screen);
}

}  // namespace klv
