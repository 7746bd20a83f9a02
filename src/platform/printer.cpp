#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/process.h"

namespace klv {
namespace {

// Writes all bytes to fd; on a failure returns errno and the count written.
int writeAll(int fd, std::string_view bytes, std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return w < 0 ? errno : EIO;
    written += static_cast<std::size_t>(w);
  }
  return 0;
}

class FilePrinter : public PrinterDevice {
 public:
  FilePrinter(std::string path, bool noFollow) : path_(std::move(path)), noFollow_(noFollow) {}
  ~FilePrinter() override { endJob(); }
  void send(std::string_view bytes) override {
    if (fd_ < 0)
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | (noFollow_ ? O_NOFOLLOW : 0),
                   0644);
    if (fd_ < 0) throw PrinterFault(dos::DeviceFault, path_ + ": " + std::strerror(errno), 0);
    std::size_t written;
    if (int err = writeAll(fd_, bytes, written)) {
      endJob();
      throw PrinterFault(err == ENOSPC ? dos::OutOfPaper : dos::DeviceFault, path_ + ": " + std::strerror(err),
                         written);
    }
  }
  void endJob() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  bool noFollow_;
  int fd_ = -1;
};

// What a command wrote to fd, from its start, a piece at a time, until the
// end or until `piece` returns false.
template <class Piece>
void readFromStart(int fd, Piece&& piece) {
  char buf[4096];
  for (off_t at = 0;;) {
    ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (!piece(std::string_view(buf, static_cast<std::size_t>(n)))) break;
    at += n;
  }
}

// The last non-empty line of what a command wrote to fd (from its start).
std::string lastLine(int fd) {
  std::string all;
  readFromStart(fd, [&all](std::string_view piece) {
    all.append(piece);
    if (all.size() > 65536) all.erase(0, all.size() - 4096);
    return true;
  });
  while (!all.empty() && (all.back() == '\n' || all.back() == '\r' || all.back() == ' ')) all.pop_back();
  auto nl = all.find_last_of('\n');
  return nl == std::string::npos ? all : all.substr(nl + 1);
}

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline` for poll (0 when it has passed).
int msLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// Waits for the child to end, at most until `deadline`; true when it ended
// (its status in `st`). Without process descriptors it waits as long as it takes.
bool waitUntil(pid_t pid, int& st, Clock::time_point deadline) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    pollfd p{pidfd, POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, msLeft(deadline))) < 0 && errno == EINTR) {
    }
    ::close(pidfd);
    if (n == 0) return false;
  }
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  return true;
}

class CommandPrinter : public PrinterDevice {
 public:
  CommandPrinter(std::vector<std::string> argv, std::string messageLog, std::chrono::seconds timeLimit)
      : argv_(std::move(argv)), messageLog_(std::move(messageLog)), timeLimit_(timeLimit) {}
  ~CommandPrinter() override {
    if (pid_ > 0) reap();
    if (errors_ >= 0) ::close(errors_);
  }
  // The job keeps every byte until the command has ended well: a retry after
  // a failure runs the whole printout again, never its tail alone.
  void send(std::string_view bytes) override {
    job_.append(bytes);
    try {
      if (pid_ < 0) {
        start();
        put(job_);
      } else {
        put(bytes);
      }
    } catch (const DosError& e) {
      throw PrinterFault(e.code, e.what(), bytes.size());  // kept in the job
    }
  }
  void endJob() override {
    if (pid_ < 0 && job_.empty()) return;
    if (pid_ < 0) {
      start();
      put(job_);
    }
    const std::string why = reap();
    if (!why.empty()) throw DosError(dos::DeviceFault, argv_[0] + ": " + why);
    job_.clear();
  }
  void abandonJob() override {
    if (pid_ > 0) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = -1;
      stop();
      keepMessages();
    }
    job_.clear();
  }

 private:
  // Feeds the command; a command that takes no byte for the time limit is stopped.
  void put(std::string_view bytes) {
    std::string why;
    while (!bytes.empty() && why.empty()) {
      const ssize_t w = ::write(fd_, bytes.data(), bytes.size());
      if (w > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(w));
      } else if (w < 0 && errno == EINTR) {
      } else if (w < 0 && errno == EAGAIN) {
        pollfd p{fd_, POLLOUT, 0};
        int n;
        while ((n = ::poll(&p, 1, msLeft(Clock::now() + timeLimit_))) < 0 && errno == EINTR) {
        }
        if (n == 0) {
          if (fd_ >= 0) ::close(fd_);
          fd_ = -1;
          stop();
          keepMessages();
          why = "took nothing for " + std::to_string(timeLimit_.count()) + " s: stopped";
        }
      } else {
        why = reap();
        if (why.empty()) why = "stopped taking the printout";
      }
    }
    if (!why.empty()) throw DosError(dos::DeviceFault, argv_[0] + ": " + why);
  }
  // Stops the running command (and what it started) and waits for it.
  void stop() {
    ::kill(-pid_, SIGTERM);
    ::kill(pid_, SIGTERM);
    int st = 0;
    if (!waitUntil(pid_, st, Clock::now() + std::chrono::seconds(2))) {
      ::kill(-pid_, SIGKILL);
      ::kill(pid_, SIGKILL);
      waitUntil(pid_, st, Clock::time_point::max());
    }
    pid_ = -1;
  }
  void start() {
    if (argv_.empty()) throw DosError(dos::DeviceFault, "no printer command");
    // Everything the child needs is made before the fork.
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const bool kept = !messageLog_.empty();
    if (kept) {
      if (errors_ < 0) errors_ = ::memfd_create("klv-printer-errors", MFD_CLOEXEC);
      // Emptied for this run (the offset too: the command writes at it).
      if (errors_ >= 0 && (::ftruncate(errors_, 0) != 0 || ::lseek(errors_, 0, SEEK_SET) != 0)) {
        ::close(errors_);
        errors_ = -1;
      }
    }
    int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    int fds[2], errpipe[2];
    if (devnull < 0 || pipe2(fds, O_CLOEXEC) != 0) {
      if (devnull >= 0) ::close(devnull);
      throw DosError(dos::DeviceFault, "printer pipe: " + std::string(std::strerror(errno)));
    }
    if (pipe2(errpipe, O_CLOEXEC) != 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      ::close(devnull);
      throw DosError(dos::DeviceFault, "printer pipe: " + std::string(std::strerror(errno)));
    }
    const int childErrors = !kept ? 2 : (errors_ >= 0 ? errors_ : devnull);
    // Writing to a command that has ended is an error of the write, not a signal.
    signal(SIGPIPE, SIG_IGN);
    pid_t pid = fork();
    if (pid == 0) {
      // A group of its own: stopping it stops what it started.
      setpgid(0, 0);
      signal(SIGPIPE, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      if (dup2(fds[0], 0) >= 0 && dup2(devnull, 1) >= 0 && (childErrors == 2 || dup2(childErrors, 2) >= 0)) {
        if (fds[0] == 0) fcntl(0, F_SETFD, 0);
        if (devnull == 1) fcntl(1, F_SETFD, 0);
        CloseOnExecFrom3();
        execvp(args[0], args.data());
      }
      int err = errno;
      (void)!::write(errpipe[1], &err, sizeof err);
      _exit(127);
    }
    ::close(fds[0]);
    ::close(errpipe[1]);
    ::close(devnull);
    if (pid < 0) {
      int err = errno;
      ::close(fds[1]);
      ::close(errpipe[0]);
      throw DosError(dos::DeviceFault, argv_[0] + ": cannot start: " + std::strerror(err));
    }
    // The error pipe closes without data once the command is running.
    int err = 0;
    ssize_t n;
    while ((n = ::read(errpipe[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    ::close(errpipe[0]);
    setpgid(pid, pid);
    pid_ = pid;
    fd_ = fds[1];
    // Written without blocking, so that a command that takes nothing is seen.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    if (n != 0) {
      reap();
      throw DosError(dos::DeviceFault, argv_[0] + ": cannot start: " + std::strerror(n > 0 ? err : errno));
    }
  }
  // Closes the command's input and waits for it; what went wrong, or "".
  std::string reap() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ <= 0) return "";
    int st = 0;
    if (!waitUntil(pid_, st, Clock::now() + timeLimit_)) {
      stop();
      keepMessages();
      return "still running after " + std::to_string(timeLimit_.count()) + " s: stopped";
    }
    pid_ = -1;
    keepMessages();
    if (WIFEXITED(st) && WEXITSTATUS(st) == 0) return "";
    std::string said = errors_ >= 0 ? lastLine(errors_) : "";
    if (!said.empty()) return said;
    if (WIFSIGNALED(st)) return "ended by signal " + std::to_string(WTERMSIG(st));
    return "exit status " + std::to_string(WEXITSTATUS(st));
  }
  // What the run said goes to the message log (on drive C:, never through a link).
  void keepMessages() {
    if (errors_ < 0 || messageLog_.empty()) return;
    int log = ::open(messageLog_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (log < 0) return;
    readFromStart(errors_, [log](std::string_view piece) {
      std::size_t written;
      return writeAll(log, piece, written) == 0;
    });
    ::close(log);
  }
  std::vector<std::string> argv_;
  std::string messageLog_;
  std::chrono::seconds timeLimit_;
  std::string job_;
  int fd_ = -1;
  int errors_ = -1;  // the command's standard error when it is not ours
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDevice> makeFilePrinter(const std::string& path, bool noFollow) {
  return std::make_unique<FilePrinter>(path, noFollow);
}
std::unique_ptr<PrinterDevice> makeCommandPrinter(const std::vector<std::string>& argv, const std::string& messageLog,
                                                  std::chrono::seconds timeLimit) {
  return std::make_unique<CommandPrinter>(argv, messageLog, timeLimit);
}

std::chrono::seconds printerTimeLimitFromEnvironment() {
  const char* v = std::getenv("KLV_PRINTER_TIMEOUT");
  if (!v || !*v) return kPrinterTimeLimit;
  char* end = nullptr;
  const long s = std::strtol(v, &end, 10);
  if (*end != '\0' || s <= 0) return kPrinterTimeLimit;
  return std::chrono::seconds(s);
}

void Printer::handOver() {
  // A retry sends what the device has not taken yet (for a command: the whole
  // job again, which the device keeps).
  hook_.attempt([&] {
    try {
      device_.send(pending_);
      pending_.clear();
    } catch (const PrinterFault& f) {
      pending_.erase(0, std::min(f.sent, pending_.size()));
      throw;
    }
  });
}

void Printer::statementDone() {
  if (!pending_.empty() && (!inPrintout_ || pending_.size() >= kHandOverBytes)) handOver();
}

void Printer::print(std::string_view text) {
  // Most text fits the line and ends none: it goes as it is.
  const bool fits = width_ <= 0 || column_ + static_cast<long>(text.size()) - 1 <= width_;
  if (fits && !hasLineEnd(text)) {
    pending_ += text;
    column_ += static_cast<int>(text.size());
    statementDone();
    return;
  }
  for (char c : text) {
    const bool lineEnd = c == '\r' || c == '\n' || c == '\f';
    // A full line wraps before its next character, not before its own end.
    if (width_ > 0 && column_ > width_ && !lineEnd) {
      pending_ += "\r\n";
      column_ = 1;
    }
    pending_ += c;
    if (lineEnd)
      column_ = 1;
    else
      ++column_;
  }
  statementDone();
}

void Printer::printLine(std::string_view text) {
  print(text);
  pending_ += "\r\n";
  column_ = 1;
  statementDone();
}

void Printer::tab(int n) {
  if (n < 1) n = 1;
  if (column_ > n) {
    pending_ += "\r\n";
    column_ = 1;
  }
  pending_.append(static_cast<std::size_t>(n - column_), ' ');
  column_ = n;
  statementDone();
}

void Printer::control(std::string_view bytes) {
  pending_ += bytes;
  statementDone();
}

void Printer::drop() {
  pending_.clear();
  device_.abandonJob();
  column_ = 1;
  inPrintout_ = false;
}

bool Printer::printout(const std::function<void()>& body) {
  if (inPrintout_) {
    body();
    return true;
  }
  inPrintout_ = true;
  try {
    body();
    if (!pending_.empty()) handOver();
    hook_.attempt([&] { device_.endJob(); });
  } catch (const PrintoutAbandoned&) {
    drop();
    return false;
  } catch (...) {
    drop();
    throw;
  }
  column_ = 1;
  inPrintout_ = false;
  return true;
}

}  // namespace klv
