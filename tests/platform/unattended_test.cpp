#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/context.h"
#include "platform/text.h"
#include "testkit/bench.h"

namespace klv {
namespace {

// A program run with no terminal (input from /dev/null, output to a pipe):
// every key wait gives Esc at once, nothing is written to the output, and the
// program ends.
TEST(UnattendedRun, KeyWaitsGiveEscAndTheProgramEnds) {
  test::TempDir dir;
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    close(out[0]);
    unsetenv("KLV_VIDEO_FD");
    unsetenv("KLV_PRINTER_COMMAND");
    setenv("KLV_DRIVE_C", (dir.path() / "c").c_str(), 1);
    setenv("KLV_PRINTER", (dir.path() / "prn").c_str(), 1);
    setenv("TERM", "xterm-256color", 1);
    if (chdir(dir.path().c_str()) != 0) _exit(20);
    int status = runProgram("PRUEBA", [](ProgramContext& ctx) {
      ctx.screen.cls();
      ctx.screen.printAt(1, 1, cp("Pulse una tecla"));
      // A program waiting for a key other than Esc would loop for ever.
      int waits = 0;
      while (!ctx.waitKey().is(key::Esc)) ++waits;
      Key again = ctx.waitKey();
      return !ctx.interactive() && waits == 0 && again.is(key::Esc) && !ctx.keyPending() ? 7 : 1;
    });
    _exit(status);
  }
  close(out[1]);
  ASSERT_GT(pid, 0);
  int st = 0;
  bool ended = false;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < until;) {
    if (waitpid(pid, &st, WNOHANG) == pid) {
      ended = true;
      break;
    }
    usleep(10000);
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
  }
  std::string written;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) written.append(buf, n);
  close(out[0]);
  ASSERT_TRUE(ended) << "the program hung waiting for a key";
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 7);
  EXPECT_EQ(written, "") << "terminal output reached a pipe";
}

}  // namespace
}  // namespace klv
