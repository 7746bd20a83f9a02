#include "platform/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace klv {

ChildResult SystemProcessRunner::spawn(const std::string& file, const std::vector<std::string>& argv,
                                       bool searchPath, const std::string& outputFile) {
  if (before_) before_();
  ChildResult result;
  int errpipe[2];
  if (pipe2(errpipe, O_CLOEXEC) != 0) {
    if (after_) after_();
    return result;
  }
  pid_t pid = fork();
  if (pid == 0) {
    ::close(errpipe[0]);
    if (!outputFile.empty()) {
      int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        dup2(fd, 1);
        ::close(fd);
      }
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (searchPath)
      execvp(file.c_str(), args.data());
    else
      execv(file.c_str(), args.data());
    int err = errno;
    (void)!::write(errpipe[1], &err, sizeof err);
    _exit(127);
  }
  ::close(errpipe[1]);
  if (pid > 0) {
    int err = 0;
    ssize_t n;
    while ((n = ::read(errpipe[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    result.started = n == 0;
    result.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
  }
  ::close(errpipe[0]);
  if (after_) after_();
  return result;
}

ChildResult SystemProcessRunner::runProgram(const std::string& name) {
  auto path = (paths_.programs / name).string();
  return spawn(path, {name}, false, {});
}

ChildResult SystemProcessRunner::runCommand(const std::vector<std::string>& argv, const std::string& outputFile) {
  if (argv.empty()) return {};
  return spawn(argv[0], argv, true, outputFile);
}

bool SystemProcessRunner::execProgram(const std::string& name) {
  auto path = (paths_.programs / name).string();
  if (before_) before_();
  char* args[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), args);
  if (after_) after_();
  return false;
}

ChildResult FakeProcessRunner::runProgram(const std::string& name) {
  calls_.push_back(name);
  auto it = programs_.find(name);
  if (it == programs_.end()) return {};
  return {true, it->second()};
}

ChildResult FakeProcessRunner::runCommand(const std::vector<std::string>& argv, const std::string&) {
  commands_.push_back(argv);
  if (!command_) return {};
  return {true, command_(argv)};
}

bool FakeProcessRunner::execProgram(const std::string& name) {
  loaded_ = name;
  return true;
}

}  // namespace klv
