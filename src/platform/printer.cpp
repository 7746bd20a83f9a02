#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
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
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void send(std::string_view bytes) override {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw DosError(dos::DeviceFault, "printer " + path_ + ": " + std::strerror(errno));
    std::size_t written;
    if (int err = writeAll(fd_, bytes, written)) {
      ::close(fd_);
      fd_ = -1;
      throw PrinterFault(err == ENOSPC ? dos::OutOfPaper : dos::DeviceFault,
                         "printer: " + std::string(std::strerror(err)), written);
    }
  }

 private:
  std::string path_;
  int fd_ = -1;
};

class CommandPrinter : public PrinterDevice {
 public:
  CommandPrinter(std::vector<std::string> argv, std::string messageLog)
      : argv_(std::move(argv)), messageLog_(std::move(messageLog)) {}
  ~CommandPrinter() override { finish(); }
  void send(std::string_view bytes) override {
    if (fd_ < 0) start();
    std::size_t written;
    if (writeAll(fd_, bytes, written) != 0) {
      finish();
      throw PrinterFault(dos::DeviceFault, "printer command stopped taking output", written);
    }
  }
  void flush() override { finish(); }

 private:
  void start() {
    if (argv_.empty()) throw DosError(dos::DeviceFault, "no printer command");
    // Everything the child needs is made before the fork.
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Its messages: to the log while the screen is up, else standard error.
    int messages = messageLog_.empty()
                       ? -1
                       : ::open(messageLog_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    struct Closer {
      int& fd;
      ~Closer() {
        if (fd >= 0) ::close(fd);
      }
    } closeMessages{messages};
    int fds[2], errpipe[2];
    if (devnull < 0 || pipe2(fds, O_CLOEXEC) != 0) {
      if (devnull >= 0) ::close(devnull);
      throw DosError(dos::DeviceFault, "printer pipe");
    }
    if (pipe2(errpipe, O_CLOEXEC) != 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      ::close(devnull);
      throw DosError(dos::DeviceFault, "printer pipe");
    }
    // Writing to a command that has ended is an error of the write, not a signal.
    signal(SIGPIPE, SIG_IGN);
    pid_t pid = fork();
    if (pid == 0) {
      signal(SIGPIPE, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      if (dup2(fds[0], 0) >= 0 && dup2(devnull, 1) >= 0 && (messages < 0 || dup2(messages, 2) >= 0)) {
        if (fds[0] == 0) fcntl(0, F_SETFD, 0);
        if (devnull == 1) fcntl(1, F_SETFD, 0);
        if (messages == 2) fcntl(2, F_SETFD, 0);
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
      ::close(fds[1]);
      ::close(errpipe[0]);
      throw DosError(dos::DeviceFault, "printer command could not start");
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
      finish();
      throw DosError(dos::DeviceFault, "printer command " + argv_[0] + ": " + std::strerror(n > 0 ? err : errno));
    }
  }
  void finish() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
      int st;
      while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }
  std::vector<std::string> argv_;
  std::string messageLog_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDevice> makeFilePrinter(const std::string& path) { return std::make_unique<FilePrinter>(path); }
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
