/*
 * Builds one command line in which setpriv changes the ids and env -i empties the environment
 * before the program starts. A forked child executes it, and its standard error comes back through
 * a pipe. otherUserUnavailable tells beforehand whether this can work.
 */
#include "testkit/otheruser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace klv::test {
namespace {
const char* const kSetpriv = "/usr/bin/setpriv";
}

std::string otherUserUnavailable() {
  if (::geteuid() != 0) return "running programs as another user needs root (setpriv changes the user)";
  if (::access(kSetpriv, X_OK) != 0) return std::string(kSetpriv) + " is not installed";
  return {};
}

RunResult runAs(const OtherUser& user, const std::filesystem::path& cwd, const std::vector<std::string>& env,
                const std::vector<std::string>& argv) {
  std::vector<std::string> args = {kSetpriv, "--reuid=" + std::to_string(user.uid),
                                   "--regid=" + std::to_string(user.gid)};
  // setpriv refuses --regid without a choice about supplementary groups, so one of the two options
  // is passed in either case. Groups 4242 and 4244 become "--groups=4242,4244".
  if (user.groups.empty()) {
    args.push_back("--clear-groups");
  } else {
    std::string list;
    for (gid_t g : user.groups) list += (list.empty() ? "" : ",") + std::to_string(g);
    args.push_back("--groups=" + list);
  }
  args.insert(args.end(), {"--", "/usr/bin/env", "-i"});
  args.insert(args.end(), env.begin(), env.end());
  args.insert(args.end(), argv.begin(), argv.end());
  // These pointers refer into the strings of args, which must stay unchanged until execv.
  std::vector<char*> cargs;
  for (std::string& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  int pipeFd[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program; the copy dup2 makes as
  // descriptor 2 stays open.
  if (::pipe2(pipeFd, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  // _exit leaves the parent's copied stdio buffers and exit handlers alone; 127 reports a failed
  // setup or exec.
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(pipeFd[1], 2) < 0 ||
        ::chdir(cwd.c_str()) != 0)
      ::_exit(127);
    ::execv(cargs[0], cargs.data());
    ::_exit(127);
  }
  ::close(pipeFd[1]);
  RunResult result;
  char buf[4096];
  for (;;) {  // drained whole before the status is taken
    const ssize_t n = ::read(pipeFd[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.errors.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pipeFd[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by signal 9 gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

void giveTo(const std::filesystem::path& p, uid_t uid, gid_t gid) {
  if (::lchown(p.c_str(), uid, gid) != 0)
    throw std::runtime_error("chown " + p.string() + ": " + std::strerror(errno));
}

}  // namespace klv::test
