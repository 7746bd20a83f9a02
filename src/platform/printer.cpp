#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace klv {
namespace {

class FilePrinter : public PrinterDevice {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void send(std::string_view bytes) override {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw DosError(dos::DeviceFault, "printer " + path_ + ": " + std::strerror(errno));
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        int err = errno;
        ::close(fd_);
        fd_ = -1;
        throw DosError(err == ENOSPC ? dos::OutOfPaper : dos::DeviceFault, "printer: " + std::string(std::strerror(err)));
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
  }

 private:
  std::string path_;
  int fd_ = -1;
};

class CommandPrinter : public PrinterDevice {
 public:
  explicit CommandPrinter(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~CommandPrinter() override { finish(); }
  void send(std::string_view bytes) override {
    if (fd_ < 0) start();
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        finish();
        throw DosError(dos::DeviceFault, "printer command stopped taking output");
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
  }
  void flush() override { finish(); }

 private:
  void start() {
    if (argv_.empty()) throw DosError(dos::DeviceFault, "no printer command");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw DosError(dos::DeviceFault, "printer pipe");
    pid_ = fork();
    if (pid_ < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      throw DosError(dos::DeviceFault, "printer command could not start");
    }
    if (pid_ == 0) {
      dup2(fds[0], 0);
      int devnull = ::open("/dev/null", O_WRONLY);
      if (devnull >= 0) dup2(devnull, 1);
      std::vector<char*> args;
      for (auto& a : argv_) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    ::close(fds[0]);
    fd_ = fds[1];
    signal(SIGPIPE, SIG_IGN);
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
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDevice> makeFilePrinter(const std::string& path) { return std::make_unique<FilePrinter>(path); }
std::unique_ptr<PrinterDevice> makeCommandPrinter(const std::vector<std::string>& argv) {
  return std::make_unique<CommandPrinter>(argv);
}

void Printer::emit(const std::string& bytes) {
  hook_.attempt([&] { device_.send(bytes); });
}

void Printer::print(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (width_ > 0 && column_ > width_) {
      out += "\r\n";
      column_ = 1;
    }
    out += c;
    if (c == '\r' || c == '\n' || c == '\f')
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
