#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

ChildResult SystemProcessRunner::spawn(const std::string& file, const std::vector<std::string>& argv,
                                       bool searchPath, const std::string& outputFile, const std::string& inputFile) {
  // A program of the suite keeps the terminal; a command's output goes to
  // its output file or is discarded, its input comes from its input file
  // when it has one.
  const bool isCommand = searchPath;
  ChildResult result;
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int in = -1;
  if (isCommand && !inputFile.empty()) {
    in = ::open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return result;
  }
  int out = -1;
  if (isCommand) {
    out = outputFile.empty() ? ::open("/dev/null", O_WRONLY | O_CLOEXEC)
                             : ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
      if (in >= 0) ::close(in);
      return result;
    }
  }
  int errpipe[2];
  if (pipe2(errpipe, O_CLOEXEC) != 0) {
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    return result;
  }
  if (before_) before_();
  pid_t pid = fork();
  if (pid == 0) {
    resetSignalsForChild();
    bool ready = true;
    // Standard input first: the input file was opened before the output one,
    // so the output cannot be sitting on descriptor 0.
    if (in >= 0) {
      if (in == 0)
        fcntl(0, F_SETFD, 0);
      else
        ready = dup2(in, 0) >= 0;
    }
    if (ready && out >= 0) {
      if (out == 1)
        fcntl(1, F_SETFD, 0);
      else
        ready = dup2(out, 1) >= 0;
    }
    if (ready) {
      if (searchPath)
        execvp(file.c_str(), args.data());
      else
        execv(file.c_str(), args.data());
    }
    int err = errno;
    (void)!::write(errpipe[1], &err, sizeof err);
    _exit(127);
  }
  ::close(errpipe[1]);
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
  if (pid > 0) {
    // The error pipe closes without data once the program is running.
    int err = 0;
    ssize_t n;
    while ((n = ::read(errpipe[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    result.started = n == 0;
    if (result.started)
      result.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
  }
  ::close(errpipe[0]);
  if (after_) after_();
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
  if (before_) before_();
  struct sigaction oldPipe{};
  sigaction(SIGPIPE, nullptr, &oldPipe);
  sigset_t oldMask;
  sigprocmask(SIG_SETMASK, nullptr, &oldMask);
  resetSignalsForChild();
  char* args[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), args);
  sigaction(SIGPIPE, &oldPipe, nullptr);
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  if (after_) after_();
  return false;
}

ChildResult FakeProcessRunner::runProgram(const std::string& name) {
  calls_.push_back(name);
  auto it = programs_.find(name);
  if (it == programs_.end()) return {};
  return {true, it->second()};
}

ChildResult FakeProcessRunner::runCommand(const std::vector<std::string>& argv, const std::string&,
                                          const std::string& inputFile) {
  commands_.push_back(argv);
  commandInputs_.push_back(inputFile);
  if (!command_) return {};
  return {true, command_(argv)};
}

bool FakeProcessRunner::execProgram(const std::string& name) {
  loaded_ = name;
  return true;
}

}  // namespace klv
