#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "platform/endsignal.h"
#include "platform/keydecode.h"
#include "platform/terminal_colour.h"
#include "platform/text.h"

// The terminal description (terminfo). Its header names every capability as a
// macro, so it comes last and only the lookup functions are used below.
#include <term.h>

namespace klv {
namespace {

// Milliseconds to wait for the rest of an escape sequence before a lone Esc.
constexpr int kEscDelayMs = 40;
// While a program works, what it changed is drawn once it has waited this long.
constexpr long kRefreshMs = 50;
// Names the terminal a program of the suite holds, for its children and for a
// program loaded in its place: "pid:device".
constexpr const char* kHolderVariable = "KLV_TERMINAL";
constexpr const char* kTooSmall = "Se necesitan 80x25 (hay %dx%d)";

// What gives the terminal back on exit and on a signal: the bytes to write and
// the line mode to put back. Process-wide by nature (one terminal per process),
// and all that a signal handler may touch.
struct RestorePath {
  volatile std::sig_atomic_t active = 0;
  termios mode{};
  char bytes[512]{};
  std::size_t length = 0;
};
RestorePath gRestore;
volatile std::sig_atomic_t gResized = 0;
int gWake[2] = {-1, -1};  // written by the resize signal, to end a wait for a key

void restoreNow() {
  if (!gRestore.active) return;
  gRestore.active = 0;
  if (gRestore.length) (void)!::write(STDOUT_FILENO, gRestore.bytes, gRestore.length);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &gRestore.mode);
}

void restoreOnSignal(int sig) {
  restoreNow();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void onResize(int) {
  gResized = 1;
  if (gWake[1] >= 0) (void)!::write(gWake[1], "", 1);
}

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restoreNow);
  CatchUnlessIgnored({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}, restoreOnSignal);  // nohup and the like kept
  if (pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = onResize;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGWINCH, &sa, nullptr);
}

// A string capability of the terminal, empty when it has none.
std::string capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return s && s != reinterpret_cast<char*>(-1) ? std::string(s) : std::string();
}

std::string withParams(const std::string& cap, int a, int b = 0) {
  if (cap.empty()) return {};
  const char* s = tiparm(cap.c_str(), a, b);
  return s ? std::string(s) : std::string();
}

// The terminfo library's output routine hands over one byte at a time to a
// plain function: into the string being built.
std::string* gTputsTarget = nullptr;
int putToTarget(int c) {
  gTputsTarget->push_back(static_cast<char>(c));
  return c;
}

// Appends a control sequence as the terminal takes it: its padding ("$<5>")
// becomes what the terminal description asks for (pad characters, or nothing
// on a terminal with flow control), never the marks themselves.
void emit(std::string& out, const std::string& cap) {
  if (cap.empty()) return;
  gTputsTarget = &out;
  tputs(cap.c_str(), 1, putToTarget);
  gTputsTarget = nullptr;
}

long nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void writeAll(const std::string& out) {
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{STDOUT_FILENO, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return;  // the terminal is gone
    done += static_cast<std::size_t>(n);
  }
}

dev_t terminalDevice() {
  struct stat st {};
  return fstat(STDOUT_FILENO, &st) == 0 ? st.st_rdev : 0;
}

// Who set this terminal up: nobody (this program does), this program's
// caller (a child draws on its screen), or the program that was loaded away
// for this one (it takes the terminal over).
enum class Role { First, Loaded, Child };

Role roleOnThisTerminal() {
  const char* v = std::getenv(kHolderVariable);
  if (!v) return Role::First;
  char* end = nullptr;
  const long pid = std::strtol(v, &end, 10);
  if (end == v || *end != ':') return Role::First;
  const char* dev = end + 1;
  const unsigned long long device = std::strtoull(dev, &end, 10);
  if (end == dev || *end != '\0' || device != static_cast<unsigned long long>(terminalDevice())) return Role::First;
  if (pid == getpid()) return Role::Loaded;
  if (pid == getppid()) return Role::Child;
  return Role::First;
}

termios rawMode(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

class TerminfoTerminal : public Terminal {
 public:
  TerminfoTerminal(VideoMemory& video, Role role, const termios& found, MillisecondClock clock)
      : video_(video), role_(role), found_(found), clock_(clock ? clock : nowMs) {
    caps_.cup = capability("cup");
    caps_.sgr0 = capability("sgr0");
    caps_.bold = capability("bold");
    caps_.blink = capability("blink");
    caps_.rev = capability("rev");
    caps_.setaf = capability("setaf");
    caps_.setab = capability("setab");
    caps_.clear = capability("clear");
    caps_.civis = capability("civis");
    caps_.cnorm = capability("cnorm");
    caps_.cvvis = capability("cvvis");
    caps_.ss = capability("Ss");
    caps_.se = capability("Se");
    caps_.bel = capability("bel");
    caps_.smcup = capability("smcup");
    caps_.rmcup = capability("rmcup");
    const int n = tigetnum(const_cast<char*>("colors"));
    colours_ = n > 0 ? n : 0;
    // A terminal that wraps at once after the last column would scroll when
    // the last cell of the screen is written: that cell is left alone there.
    skipLastCell_ = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
    drawnBeeps_ = video_.state().beeps;  // bells rung before this program are not ours

    // The way back, for the end of the program and for signals.
    std::string back;
    if (role_ != Role::Child) {
      emit(back, caps_.sgr0);
      emit(back, caps_.cnorm);
      emit(back, caps_.se);
      // Without an alternate screen the screen stays, the cursor on its last row.
      emit(back, caps_.rmcup.empty() ? withParams(caps_.cup, kRows - 1, 0) : caps_.rmcup);
    }
    back.resize(std::min(back.size(), sizeof gRestore.bytes));
    std::memcpy(gRestore.bytes, back.data(), back.size());
    gRestore.length = back.size();
    gRestore.mode = found_;
    installHandlers();
    takeKeyboard();

    querySize();
    if (role_ == Role::First) {
      std::string alternate;
      emit(alternate, caps_.smcup);
      writeAll(alternate);
      video_.state().shownValid = 0;
      clearFirst_ = true;
    }
    // This program holds the terminal now, for its children and for a
    // program loaded in its place.
    const std::string holder = std::to_string(getpid()) + ":" + std::to_string(terminalDevice());
    setenv(kHolderVariable, holder.c_str(), 1);
    video_.setPresenter(this);
  }

  ~TerminfoTerminal() override {
    video_.setPresenter(nullptr);
    restoreNow();
  }

  // Told of every change to the screen: while the program works, what changed
  // is drawn once it has waited kRefreshMs. One clock reading, no drawing, on
  // the other changes.
  void changed() override {
    if (handedOver_ || closed_) return;
    const long now = clock_();
    if (pendingSince_ < 0)
      pendingSince_ = now;
    else if (now - pendingSince_ >= kRefreshMs)
      refresh();
  }

  void present() override { refresh(); }

  void close() override {
    if (closed_) return;
    refresh();
    closed_ = true;
    if (role_ == Role::Child) {
      gRestore.active = 0;
      tcsetattr(STDIN_FILENO, TCSADRAIN, &found_);
      return;
    }
    restoreNow();
    if (caps_.smcup.empty()) return;  // what the screen shows is still there
    int last = kRows;
    while (last > 0 && trimRight(screenRow(last)).empty()) --last;
    std::string out;
    for (int r = 1; r <= last; ++r) out += toUtf8(trimRight(screenRow(r))) + "\n";
    writeAll(out);
  }

  void refresh() override {
    if (handedOver_ || closed_) return;
    pendingSince_ = -1;
    VideoState& s = video_.state();
    if (gResized) {
      gResized = 0;
      querySize();
      clearFirst_ = true;
      s.shownValid = 0;
    }
    if (rows_ < kRows || cols_ < kCols) {
      if (!tooSmallShown_ || clearFirst_) showTooSmall();
      refuseTypedKeys();
      // The program's own bells sound all the same.
      std::string bells;
      for (; drawnBeeps_ != s.beeps; ++drawnBeeps_) emit(bells, caps_.bel);
      writeAll(bells);
      return;
    }
    if (tooSmallShown_) {
      tooSmallShown_ = false;
      clearFirst_ = true;
      s.shownValid = 0;
    }
    if (s.shownValid && s.generation == drawnGeneration_ && s.beeps == drawnBeeps_) return;
    draw();
  }

  void beforeChild() override {
    refresh();
    handedOver_ = true;
  }

  void afterChild(bool endedNormally) override {
    handedOver_ = false;
    if (!endedNormally) video_.state().shownValid = 0;  // it may have stopped halfway through a drawing
    takeKeyboard();
    // The child sounded its own bells.
    drawnBeeps_ = video_.state().beeps;
    drawnGeneration_ = video_.state().generation - 1;
    cursorMode_ = -1;
    refresh();
  }

  void beforeLoad() override {
    refresh();
    handedOver_ = true;
    gRestore.active = 0;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &found_);
  }

  // While the terminal is too small to show the screen, no key is taken: the
  // wait goes on (each key typed rings the bell) until it is large enough.
  Key waitKey() override {
    for (;;) {
      if (lost_) return Key::chr(key::Esc);
      refresh();
      if (tooSmallShown_) {
        readInput(-1);
        continue;
      }
      if (auto k = takeKey(false)) return *k;
      if (!readInput(pending_.empty() ? -1 : kEscDelayMs) && !lost_ && !pending_.empty() && !tooSmallShown_) {
        if (auto k = takeKey(true)) return *k;
      }
    }
  }

  bool keyPending() override {
    if (lost_) return false;
    refresh();
    if (tooSmallShown_) return false;
    while (readInput(0)) {
    }
    if (tooSmallShown_) return false;
    // Drop what makes no key; an unfinished sequence counts as a key coming.
    for (;;) {
      auto d = decodeKeySequence(pending_);
      if (d.status != KeyDecode::Ignored) break;
      pending_.erase(0, d.used);
    }
    return !pending_.empty();
  }

 private:
  struct Capabilities {
    std::string cup, sgr0, bold, blink, rev, setaf, setab, clear, civis, cnorm, cvvis, ss, se, bel, smcup, rmcup;
  };

  void takeKeyboard() {
    const termios raw = rawMode(found_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
    gRestore.active = 1;
  }

  void querySize() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      rows_ = ws.ws_row;
      cols_ = ws.ws_col;
    } else {
      const int r = tigetnum(const_cast<char*>("lines")), c = tigetnum(const_cast<char*>("cols"));
      rows_ = r > 0 ? r : kRows;
      cols_ = c > 0 ? c : kCols;
    }
  }

  // One line in place of a screen that would be cut.
  void showTooSmall() {
    char line[96];
    std::snprintf(line, sizeof line, kTooSmall, cols_, rows_);
    std::string text = line;
    if (static_cast<int>(text.size()) > cols_) text.resize(static_cast<std::size_t>(std::max(cols_, 0)));
    std::string out;
    emit(out, caps_.sgr0);
    emit(out, caps_.clear);
    emit(out, caps_.civis);
    writeAll(out + text);
    tooSmallShown_ = true;
    clearFirst_ = false;
    cursorMode_ = -1;
  }

  // Keys typed while the terminal is too small are not taken: each rings the
  // bell and is dropped.
  void refuseTypedKeys() {
    while (readInput(0, false)) {
    }
    std::string bells;
    while (!pending_.empty()) {
      const auto d = decodeKeySequence(pending_, true);
      if (d.used == 0) break;
      pending_.erase(0, d.used);
      if (d.status == KeyDecode::Done) emit(bells, caps_.bel);
    }
    writeAll(bells);
  }

  // One or more input bytes into pending_, waiting `timeoutMs` (-1: until some
  // come); false when none came. A resize repaints and ends the wait (unless
  // `resizeEnds` is false).
  bool readInput(int timeoutMs, bool resizeEnds = true) {
    for (;;) {
      pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {gWake[0], POLLIN, 0}};
      const int n = ::poll(p, resizeEnds && gWake[0] >= 0 ? 2 : 1, timeoutMs);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      if (p[1].revents & POLLIN) {
        char drain[16];
        while (::read(gWake[0], drain, sizeof drain) > 0) {
        }
        refresh();
        return false;
      }
      if (!(p[0].revents & POLLIN)) {
        lost_ = true;  // the terminal is gone: behave as an unattended run
        return false;
      }
      char buf[256];
      const ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) {
        lost_ = true;
        return false;
      }
      pending_.append(buf, static_cast<std::size_t>(got));
      return true;
    }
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

  // The control sequence that sets a DOS attribute's colours.
  const std::string& colourSequence(std::uint8_t attr) {
    std::string& seq = sgr_[attr];
    if (!sgrMade_[attr]) {
      const TermAttr t = mapDosAttr(attr, colours_);
      emit(seq, caps_.sgr0);
      if (t.bold) emit(seq, caps_.bold);
      if (t.blink) emit(seq, caps_.blink);
      if (t.reverse) emit(seq, caps_.rev);
      if (colours_ >= 8) {
        emit(seq, withParams(caps_.setaf, t.fg));
        emit(seq, withParams(caps_.setab, t.bg));
      }
      sgrMade_[attr] = true;
    }
    return seq;
  }

  void draw() {
    VideoState& s = video_.state();
    std::string out;
    out.reserve(1024);
    if (clearFirst_) {
      emit(out, caps_.sgr0);
      emit(out, caps_.clear);
      clearFirst_ = false;
      s.shownValid = 0;
    }
    const bool whole = !s.shownValid;
    int attr = -1, atRow = -1, atCol = -1;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        const int i = (r * kCols + c) * 2;
        const std::uint8_t ch = s.image[i], a = s.image[i + 1];
        if (!whole && s.shown[i] == ch && s.shown[i + 1] == a) continue;
        s.shown[i] = ch;
        s.shown[i + 1] = a;
        if (skipLastCell_ && r == kRows - 1 && c == kCols - 1) continue;
        if (r != atRow || c != atCol) emit(out, withParams(caps_.cup, r, c));
        if (a != attr) out += colourSequence(a);
        attr = a;
        out += toUtf8(std::string_view(reinterpret_cast<const char*>(&ch), 1));
        atRow = r;
        atCol = c + 1;
        if (atCol >= cols_) atRow = -1;  // past the right margin: where the cursor is depends on the terminal
      }
    }
    s.shownValid = 1;
    for (; drawnBeeps_ != s.beeps; ++drawnBeeps_) emit(out, caps_.bel);  // one bell per bell rung
    drawnGeneration_ = s.generation;

    const int row = s.cursorRow - 1, col = s.cursorCol - 1;
    const bool visible = s.cursorVisible && row >= 0 && row < kRows && col >= 0 && col < kCols;
    // A cursor taller than half the cell is the block of the overwrite mode;
    // a short one the underline of the insert mode.
    const int mode = !visible ? 0 : (s.cursorStop - s.cursorStart >= 3 ? 2 : 1);
    if (mode != cursorMode_) {
      if (mode == 0) {
        emit(out, caps_.civis);
      } else if (!caps_.ss.empty()) {
        emit(out, caps_.cnorm);
        emit(out, withParams(caps_.ss, mode == 2 ? 1 : 3));  // blinking block, blinking underline
      } else {
        emit(out, mode == 2 && !caps_.cvvis.empty() ? caps_.cvvis : caps_.cnorm);
      }
      cursorMode_ = mode;
    }
    if (visible) emit(out, withParams(caps_.cup, row, col));
    writeAll(out);
  }

  std::string screenRow(int r) const {
    std::string row;
    for (int c = 1; c <= kCols; ++c) row += static_cast<char>(video_.charAt(r, c));
    return row;
  }

  VideoMemory& video_;
  const Role role_;
  const termios found_;  // the line mode the program found, given back at its end
  const MillisecondClock clock_;
  Capabilities caps_;
  int colours_ = 0;
  bool skipLastCell_ = false;
  int rows_ = kRows, cols_ = kCols;
  std::array<std::string, 256> sgr_;
  std::array<bool, 256> sgrMade_{};
  std::uint32_t drawnGeneration_ = 0, drawnBeeps_ = 0;
  int cursorMode_ = -1;
  long pendingSince_ = -1;  // when the first change not yet drawn was made (ms; -1: none)
  bool clearFirst_ = false;
  bool tooSmallShown_ = false;
  bool handedOver_ = false;
  bool closed_ = false;
  bool lost_ = false;
  std::string pending_;  // input bytes not yet made into keys
};

}  // namespace

std::unique_ptr<Terminal> Terminal::open(VideoMemory& video, MillisecondClock clock) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  if (gRestore.active) return nullptr;  // one terminal per process
  const char* type = std::getenv("TERM");
  const std::string named = type && *type ? std::string("TERM=") + type : std::string("TERM (not set)");
  int err = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &err) != 0) throw TerminalRefused(named + " is not a known terminal type");
  if (capability("cup").empty()) throw TerminalRefused(named + " cannot place the cursor");
  termios found{};
  if (tcgetattr(STDIN_FILENO, &found) != 0) return nullptr;
  return std::make_unique<TerminfoTerminal>(video, roleOnThisTerminal(), found, clock);
}

}  // namespace klv
