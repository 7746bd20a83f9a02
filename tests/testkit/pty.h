#pragma once
// A pseudo-terminal for the terminal tests, and a forked child that runs on it
// while the test reads what it sends and answers.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace klv::test {

// A pseudo-terminal made in the test: the master end and the slave's name.
struct Pty {
  int master = -1;
  std::string slave;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = ptsname(master);
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ioctl(master, TIOCSWINSZ, &ws);
  }
  ~Pty() {
    if (master >= 0) close(master);
  }
};

// Runs `child` in a forked process with the given standard input and output;
// returns its wait status (or -1 after 10 s, killed).
template <class F>
inline int inChild(int in, int out, F child, Pty* pty = nullptr, std::string* output = nullptr,
                const std::function<void(pid_t, const std::string&)>& driver = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    if (pty) {
      setsid();
      int s = open(pty->slave.c_str(), O_RDWR);
      if (in < 0) in = s;
      if (out < 0) out = s;
    }
    dup2(in, 0);
    dup2(out, 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    _exit(child());
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int st = 0;
  std::string seen;
  // Reads what the pty holds, waiting up to `ms` for each piece.
  auto readPty = [&](int ms) {
    pollfd p{pty->master, POLLIN, 0};
    char buf[4096];
    while (poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
      ssize_t n = read(pty->master, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, n);
    }
  };
  for (;;) {
    if (pty) {
      readPty(20);
      if (driver) driver(pid, seen);
    } else {
      usleep(10000);
    }
    if (waitpid(pid, &st, WNOHANG) == pid) {
      // What the child wrote last (the restore on its way out) may still be
      // on its way: read the pty until it is empty and closed.
      if (pty) readPty(1000);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      return -1;
    }
  }
  if (output) *output = seen;
  return st;
}

}  // namespace klv::test
