#include "platform/process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/endsignal.h"

namespace klv {

namespace {

// A program name of the suite: a single file name of the programs directory.
bool isProgramName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The child starts with the default SIGPIPE action and no blocked signals,
// whatever this program set for itself (an ignored signal stays ignored
// across exec).
void resetSignalsForChild() {
  signal(SIGPIPE, SIG_DFL);
  // Until the exec, an end by SIGTERM or SIGHUP is the child's own end (the
  // parent's handler passes these on to it).
  for (int sig : {SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) signal(sig, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

void CloseOnExecFrom3() {
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  const long limit = sysconf(_SC_OPEN_MAX);
  for (int fd = 3; fd < (limit > 0 && limit < 65536 ? limit : 65536); ++fd) {
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

namespace {

// The command log, opened for appending; it is started afresh when it has grown large.
constexpr off_t kCommandLogLimit = 1 << 20;
constexpr std::size_t kOutputShown = 4000;  // more than the screen can show

int openCommandLog(const Paths& paths) {
  const std::string path = (paths.driveC / kCommandLog).string();
  struct stat st {};
  const bool large = ::stat(path.c_str(), &st) == 0 && st.st_size > kCommandLogLimit;
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (large ? O_TRUNC : 0), 0600);
}

// What was appended to the log from `from` on (at most kOutputShown bytes).
std::string readLogFrom(const Paths& paths, off_t from) {
  std::string out;
  int fd = ::open((paths.driveC / kCommandLog).string().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[kOutputShown];
  ssize_t n;
  while (out.size() < kOutputShown &&
         (n = ::pread(fd, buf, kOutputShown - out.size(), from + static_cast<off_t>(out.size()))) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

// Descriptors that close themselves.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

ChildResult SystemProcessRunner::spawn(const std::string& file, const std::vector<std::string>& argv,
                                       bool searchPath, const std::string& outputFile, const std::string& inputFile) {
  // A program of the suite keeps the terminal and draws on the same screen. A
  // command reads its input file or nothing, and writes to its output file or
  // the command log; its messages go to the log while a terminal shows the
  // suite, else to standard error.
  const bool isCommand = searchPath;
  ChildResult result;
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Fd in, out, err, log;
  off_t logStart = 0;
  if (isCommand) {
    in.fd = ::open(inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0) return result;
    log.fd = openCommandLog(paths_);
    if (log.fd >= 0) {
      logStart = ::lseek(log.fd, 0, SEEK_END);
      std::string heading = ">";
      for (auto& a : argv) heading += " " + a;
      heading += "\n";
      (void)!::write(log.fd, heading.data(), heading.size());
      logStart += static_cast<off_t>(heading.size());
    }
    const int logOrNull = log.fd >= 0 ? log.fd : -1;
    out.fd = !outputFile.empty() ? ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
             : logOrNull >= 0    ? ::fcntl(logOrNull, F_DUPFD_CLOEXEC, 3)
                                 : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (out.fd < 0) return result;
    if (attended_) {
      err.fd = logOrNull >= 0 ? ::fcntl(logOrNull, F_DUPFD_CLOEXEC, 3) : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      if (err.fd < 0) return result;
    }
  }
  int errpipe[2];
  if (pipe2(errpipe, O_CLOEXEC) != 0) return result;
  if (!isCommand && handOver_.beforeChild) handOver_.beforeChild();
  // SIGTERM and SIGHUP wait until the child is known as the one waited for.
  sigset_t endSignals, mask;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGTERM);
  sigaddset(&endSignals, SIGHUP);
  sigprocmask(SIG_BLOCK, &endSignals, &mask);
  pid_t pid = fork();
  if (pid == 0) {
    resetSignalsForChild();
    // Every descriptor was opened above 2 or is one of 0-2 already in its
    // place; each is moved to its place, the last ones first.
    bool ready = true;
    for (auto [fd, target] : {std::pair{in.fd, 0}, std::pair{out.fd, 1}, std::pair{err.fd, 2}}) {
      if (!ready || fd < 0) continue;
      if (fd == target)
        fcntl(fd, F_SETFD, 0);
      else
        ready = dup2(fd, target) >= 0;
    }
    if (ready) {
      if (isCommand) CloseOnExecFrom3();
      if (searchPath)
        execvp(file.c_str(), args.data());
      else
        execv(file.c_str(), args.data());
    }
    int e = errno;
    (void)!::write(errpipe[1], &e, sizeof e);
    _exit(127);
  }
  if (pid > 0) SetWaitedChild(pid);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::close(errpipe[1]);
  bool normalEnd = false;
  if (pid > 0) {
    // The error pipe closes without data once the program is running.
    int e = 0;
    ssize_t n;
    while ((n = ::read(errpipe[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    // Ended but not yet reaped, the child is no longer the one a signal is
    // passed on to (its number cannot have been taken by another process).
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    SetWaitedChild(0);
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    result.started = n == 0;
    normalEnd = WIFEXITED(st);
    if (result.started)
      result.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
  }
  ::close(errpipe[0]);
  if (!isCommand && handOver_.afterChild) handOver_.afterChild(normalEnd);
  if (isCommand && log.fd >= 0) result.output = readLogFrom(paths_, logStart);
  return result;
}

ChildResult SystemProcessRunner::runProgram(const std::string& name) {
  if (!isProgramName(name)) return {};
  auto path = (paths_.programs / name).string();
  return spawn(path, {name}, false, {}, {});
}

ChildResult SystemProcessRunner::runCommand(const std::vector<std::string>& argv, const std::string& outputFile,
                                            const std::string& inputFile) {
  if (argv.empty() || argv[0].empty()) return {};
  return spawn(argv[0], argv, true, outputFile, inputFile);
}

bool SystemProcessRunner::execProgram(const std::string& name) {
  if (!isProgramName(name)) return false;
  auto path = (paths_.programs / name).string();
  if (::access(path.c_str(), X_OK) != 0) return false;
  if (handOver_.beforeLoad) handOver_.beforeLoad();
  struct sigaction oldPipe{};
  sigaction(SIGPIPE, nullptr, &oldPipe);
  sigset_t oldMask;
  sigprocmask(SIG_SETMASK, nullptr, &oldMask);
  resetSignalsForChild();
  char* args[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), args);
  sigaction(SIGPIPE, &oldPipe, nullptr);
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  if (handOver_.afterChild) handOver_.afterChild(true);
  return false;
}

ChildResult FakeProcessRunner::runProgram(const std::string& name) {
  calls_.push_back(name);
  auto it = programs_.find(name);
  if (it == programs_.end()) return {};
  return {true, it->second(), {}};
}

ChildResult FakeProcessRunner::runCommand(const std::vector<std::string>& argv, const std::string&,
                                          const std::string& inputFile) {
  commands_.push_back(argv);
  commandInputs_.push_back(inputFile);
  if (!command_) return {};
  return {true, command_(argv), {}};
}

bool FakeProcessRunner::execProgram(const std::string& name) {
  loaded_ = name;
  return true;
}

}  // namespace klv
