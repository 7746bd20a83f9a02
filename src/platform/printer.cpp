#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// The last non-empty line of what a command wrote to fd (from its start).
std::string lastLine(int fd) {
  std::string all;
  char buf[4096];
  for (off_t at = 0;;) {
    ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    all.append(buf, static_cast<std::size_t>(n));
    at += n;
    if (all.size() > 65536) all.erase(0, all.size() - 4096);
  }
  while (!all.empty() && (all.back() == '\n' || all.back() == '\r' || all.back() == ' ')) all.pop_back();
  auto nl = all.find_last_of('\n');
  return nl == std::string::npos ? all : all.substr(nl + 1);
}

class CommandPrinter : public PrinterDevice {
 public:
  CommandPrinter(std::vector<std::string> argv, std::string messageLog)
      : argv_(std::move(argv)), messageLog_(std::move(messageLog)) {}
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
      ::kill(pid_, SIGTERM);
      reap();
    }
    job_.clear();
  }

 private:
  void put(std::string_view bytes) {
    std::size_t written;
    if (writeAll(fd_, bytes, written) != 0) {
      std::string why = reap();
      throw DosError(dos::DeviceFault,
                     argv_[0] + ": " + (why.empty() ? std::string("stopped taking the printout") : why));
    }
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
      signal(SIGPIPE, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      if (dup2(fds[0], 0) >= 0 && dup2(devnull, 1) >= 0 && (childErrors == 2 || dup2(childErrors, 2) >= 0)) {
        if (fds[0] == 0) fcntl(0, F_SETFD, 0);
        if (devnull == 1) fcntl(1, F_SETFD, 0);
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
    pid_ = pid;
    fd_ = fds[1];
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
    while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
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
    char buf[4096];
    for (off_t at = 0;;) {
      ssize_t n = ::pread(errors_, buf, sizeof buf, at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::size_t written;
      if (writeAll(log, std::string_view(buf, static_cast<std::size_t>(n)), written) != 0) break;
      at += n;
    }
    ::close(log);
  }
  std::vector<std::string> argv_;
  std::string messageLog_;
  std::string job_;
  int fd_ = -1;
  int errors_ = -1;  // the command's standard error when it is not ours
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDevice> makeFilePrinter(const std::string& path, bool noFollow) {
  return std::make_unique<FilePrinter>(path, noFollow);
}
std::unique_ptr<PrinterDevice> makeCommandPrinter(const std::vector<std::string>& argv, const std::string& messageLog) {
  return std::make_unique<CommandPrinter>(argv, messageLog);
}

void Printer::emit(const std::string& bytes) {
  // A retry sends what the device has not taken yet.
  std::size_t done = 0;
  hook_.attempt([&] {
    try {
      device_.send(std::string_view(bytes).substr(done));
      done = bytes.size();
    } catch (const PrinterFault& f) {
      done += std::min(f.sent, bytes.size() - done);
      throw;
    }
  });
}

void Printer::print(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool lineEnd = c == '\r' || c == '\n' || c == '\f';
    // A full line wraps before its next character, not before its own end.
    if (width_ > 0 && column_ > width_ && !lineEnd) {
      out += "\r\n";
      column_ = 1;
    }
    out += c;
    if (lineEnd)
      column_ = 1;
    else
      ++column_;
  }
  if (!out.empty()) emit(out);
}

void Printer::printLine(std::string_view text) {
  print(text);
  emit("\r\n");
  column_ = 1;
}

void Printer::tab(int n) {
  if (n < 1) n = 1;
  std::string out;
  if (column_ > n) {
    out += "\r\n";
    column_ = 1;
  }
  out.append(static_cast<std::size_t>(n - column_), ' ');
  column_ = n;
  if (!out.empty()) emit(out);
}

void Printer::control(std::string_view bytes) { emit(std::string(bytes)); }

}  // namespace klv

namespace klv {

bool Printer::printout(const std::function<void()>& body) {
  try {
    body();
    hook_.attempt([&] { device_.endJob(); });
    column_ = 1;
    return true;
  } catch (const PrintoutAbandoned&) {
    device_.abandonJob();
    column_ = 1;
    return false;
  }
}

}  // namespace klv
