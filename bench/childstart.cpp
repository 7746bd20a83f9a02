// The start of a child program, as whole processes: MENKLV runs on a
// pseudo-terminal over the demo data; F1 starts VT1KLV, and the time runs
// until VT1KLV's first screen is on the terminal (its prompt in what the
// terminal shows, kept in the shared video memory, and the last bytes of its
// drawing read from the pty; the quiet wait after them is not counted). Beside
// it, in the same run, the floor: a bare spawn of a trivial program
// (/bin/true), started and waited for. Repeated pairs; the medians and the
// median of the pairs' ratios are printed (target: at most 3).
//
//   bench_childstart [PAIRS]
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/video.h"
#include "fixtures/median.h"

namespace {

using namespace klv;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

bool shows(const VideoState& s, const char* text) {
  const std::size_t n = std::strlen(text);
  for (int r = 0; r < kRows; ++r) {
    std::string row;
    for (int c = 0; c < kCols; ++c) row += static_cast<char>(s.shown[(r * kCols + c) * 2]);
    if (row.find(std::string(text, n)) != std::string::npos) return true;
  }
  return false;
}

struct Menu {
  int master = -1;
  pid_t pid = -1;
  Clock::time_point lastData;  // when the last bytes sent to the terminal were read

  // Waits up to `ms` for what the terminal is sent, then reads what has come
  // without waiting more.
  void drain(int ms) {
    pollfd p{master, POLLIN, 0};
    char buf[8192];
    for (int wait = ms; poll(&p, 1, wait) > 0 && (p.revents & POLLIN); wait = 0) {
      if (read(master, buf, sizeof buf) <= 0) break;
      lastData = Clock::now();
    }
  }
  // Waits until the terminal shows `text` (or no longer does), draining; the
  // moment it was seen.
  std::optional<Clock::time_point> waitFor(const VideoState& s, const char* text, bool present,
                                           double limitMs = 10000) {
    auto t0 = Clock::now();
    while (shows(s, text) != present) {
      drain(1);
      if (msSince(t0) > limitMs) return std::nullopt;
    }
    return Clock::now();
  }
  // Waits until nothing more comes for `quietMs` (the program waits for a key).
  void settle(int quietMs) {
    pollfd p{master, POLLIN, 0};
    char buf[8192];
    while (poll(&p, 1, quietMs) > 0 && (p.revents & POLLIN)) {
      if (read(master, buf, sizeof buf) <= 0) break;
      lastData = Clock::now();
    }
  }
  void send(const char* keys) { (void)!write(master, keys, std::strlen(keys)); }
};

Menu startMenu(const fs::path& bin, const fs::path& data, const fs::path& driveC) {
  Menu m;
  m.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (m.master < 0 || grantpt(m.master) != 0 || unlockpt(m.master) != 0) return m;
  const std::string slave = ptsname(m.master);
  winsize ws{};
  ws.ws_row = kRows;
  ws.ws_col = kCols;
  ioctl(m.master, TIOCSWINSZ, &ws);
  m.pid = fork();
  if (m.pid == 0) {
    setsid();
    int s = open(slave.c_str(), O_RDWR);
    int null = open("/dev/null", O_WRONLY);
    dup2(s, 0);
    dup2(s, 1);
    dup2(null, 2);
    if (chdir(data.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("KLV_DRIVE_C", driveC.c_str(), 1);
    setenv("KLV_PROGRAMS", bin.c_str(), 1);
    unsetenv("KLV_TERMINAL");
    const std::string menu = (bin / "MENKLV").string();
    execl(menu.c_str(), "MENKLV", static_cast<char*>(nullptr));
    _exit(127);
  }
  return m;
}

double bareSpawn() {
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/true", "true", static_cast<char*>(nullptr));
    _exit(127);
  }
  int st;
  waitpid(pid, &st, 0);
  return msSince(t0);
}

using fixture::median;

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  // The programs: build/bin beside this benchmark's build/bench-bin.
  const fs::path bin = executableDirectory().parent_path() / "bin";
  std::string tmpl = (fs::temp_directory_path() / "klv-childstart-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 1;
  const fs::path base = tmpl, data = base / "data", driveC = base / "c";
  fs::create_directories(driveC);
  const std::string demo = "echo DEMO | '" + (bin / "klvdemo").string() + "' '" + data.string() + "' >/dev/null";
  if (std::system(demo.c_str()) != 0) {
    std::fprintf(stderr, "childstart: klvdemo failed\n");
    return 1;
  }

  // The video memory the menu and its children share, read here to see what
  // the terminal shows.
  auto video = VideoMemory::attachOrCreate();
  const VideoState& s = video->state();
  Menu m = startMenu(bin, data, driveC);
  if (m.pid <= 0 || !m.waitFor(s, "1) Ventas", true)) {
    std::fprintf(stderr, "childstart: the menu did not show\n");
    return 1;
  }
  m.settle(50);

  std::vector<double> child, floor, ratio;
  for (int i = 0; i < pairs; ++i) {
    const double f = bareSpawn();
    auto t0 = Clock::now();
    m.send("\x1bOP");  // F1: VT1KLV
    const auto seen = m.waitFor(s, "VT0001=", true);
    if (!seen) {
      std::fprintf(stderr, "childstart: VT1KLV did not show\n");
      return 1;
    }
    // On the terminal when its screen is in the video memory and the last
    // bytes of its drawing have come through the pty (read until it is quiet).
    m.settle(20);
    const double c = std::chrono::duration<double, std::milli>(std::max(*seen, m.lastData) - t0).count();
    m.send("\x1b");  // Esc ends VT1KLV at its first prompt; the menu starts over
    if (!m.waitFor(s, "VT0001=", false) || !m.waitFor(s, "1) Ventas", true)) {
      std::fprintf(stderr, "childstart: the menu did not come back\n");
      return 1;
    }
    m.settle(50);
    child.push_back(c);
    floor.push_back(f);
    ratio.push_back(c / f);
  }
  m.send("\x1b[19~");  // F8 ends the menu
  int st;
  waitpid(m.pid, &st, 0);
  std::error_code ec;
  fs::remove_all(base, ec);

  std::printf("child start (MENKLV F1 to VT1KLV on screen): median %.2f ms\n", median(child));
  std::printf("floor (bare spawn of /bin/true):             median %.2f ms\n", median(floor));
  std::printf("ratio (median of %d pairs): %.2f (target <= 3)\n", pairs, median(ratio));
  return 0;
}
