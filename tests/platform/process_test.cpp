#include "platform/process.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/context.h"
#include "platform/text.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using test::readHostFile;
using test::TempDir;

class ProcessTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Members are initialised in the order they are declared, so dir must stay above paths and paths
  // above runner: each is built from the one before.
  Paths paths = Paths::under(dir.path());
  std::vector<std::string> events;
  // The callbacks are, in order, before the child, after the child and on a load. The final true
  // stands for running at a terminal; false is the unattended case.
  SystemProcessRunner runner{paths,
                             {[this] { events.push_back("before"); }, [this](bool) { events.push_back("after"); },
                              [this] { events.push_back("load"); }},
                             true};

  // A program of the suite: a script in the programs directory.
  fs::path addProgram(const std::string& name, const std::string& body, bool executable = true) {
    auto p = paths.programs / name;
    // The temporary stream closes at the end of this statement, so the script is complete and no
    // longer open for writing when it is run. An exec of a file still open for writing can fail.
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return p;
  }
  fs::path marker() const { return dir.path() / "ran"; }
};

TEST_F(ProcessTest, RunsAProgramByNameAndGivesItsExitStatus) {
  // $0 is the path the shell was given and $# the number of arguments. Status 7 cannot be confused
  // with success or with the shell's own 126 and 127.
  addProgram("IN2KLV", "echo \"$0 $#\" > '" + marker().string() + "'\nexit 7");
  auto r = runner.runProgram("IN2KLV");
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.status, 7);
  // Started by its path with no arguments.
  EXPECT_EQ(readHostFile(marker()), (paths.programs / "IN2KLV").string() + " 0\n");
  // No "load" here: a program run as a child fires only the first two callbacks.
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
}

TEST_F(ProcessTest, CallbacksRunAroundTheChild) {
  addProgram("CHILD", "touch '" + marker().string() + "'");
  bool beforeSawNoChild = false, afterSawChild = false;
  // Each callback samples the marker at the moment it is called. It must be absent before, and
  // present after, so the second callback has to wait until the child's touch is done.
  SystemProcessRunner r(
      paths, {[&] { beforeSawNoChild = !fs::exists(marker()); }, [&](bool) { afterSawChild = fs::exists(marker()); }, {}},
      true);
  EXPECT_TRUE(r.runProgram("CHILD").started);
  EXPECT_TRUE(beforeSawNoChild);
  EXPECT_TRUE(afterSawChild);
}

TEST_F(ProcessTest, ProgramsThatCannotRunAreNotStarted) {
  addProgram("NOEXEC", "exit 0", false);
  // A script beside the programs directory, reachable only by a path.
  std::ofstream(dir.path() / "OUTSIDE") << "#!/bin/sh\ntouch '" << marker().string() << "'\nexit 42\n";
  fs::permissions(dir.path() / "OUTSIDE", fs::perms::owner_all);
  // The names are a missing file, a file with no execute bit, a path leading out of the programs
  // directory to a script that would run, an empty name, and the directory itself and its parent.
  const std::vector<std::string> names = {"MISSING", "NOEXEC", "../OUTSIDE", "", ".", ".."};
  for (const auto& name : names) EXPECT_FALSE(runner.runProgram(name).started) << name;
  // A load that succeeded would replace this process: try them in a child.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    SystemProcessRunner child(paths, {}, false);
    int loaded = 0;
    // A load that works does not return. If ../OUTSIDE were accepted, the child would touch the
    // marker and end with 42, and both checks below would notice.
    for (const auto& name : names) loaded += child.execProgram(name) ? 1 : 0;
    // _exit skips destructors, exit handlers and the flush of stdio buffers copied by the fork;
    // all of these belong to the parent test.
    _exit(loaded == 0 ? 0 : 1);
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
  EXPECT_FALSE(fs::exists(marker()));
}

TEST_F(ProcessTest, CommandArgumentsReachTheProgramUntouched) {
  auto echo = addProgram("ARGS", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done");
  auto out = (dir.path() / "out.txt").string();
  // A shell would act on every one of these arguments: split at the semicolon and run touch,
  // substitute $(id), expand the star, pair the quotes. They must arrive as plain bytes, one
  // argument each.
  const std::vector<std::string> argv = {echo.string(), "two words; touch " + marker().string(), "$(id)", "*", "a\"b'c"};
  auto r = runner.runCommand(argv, out);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(readHostFile(out), argv[1] + "\n" + argv[2] + "\n*\na\"b'c\n");
  EXPECT_FALSE(fs::exists(marker()));
}

// An external command gets its standard descriptors only: not the
// statistics database's hold (a descriptor of the data directory left open
// for the suite's own children) nor anything else the program holds.
TEST_F(ProcessTest, CommandsInheritOnlyTheirStandardDescriptors) {
  TempDir held;
  const int fd = ::open(held.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 3);
  auto out = (dir.path() / "fds.txt").string();
  auto r = runner.runCommand({"sh", "-c", "ls -l /proc/$$/fd"}, out);
  ::close(fd);
  EXPECT_EQ(r.status, 0);
  const std::string fds = readHostFile(out);
  EXPECT_NE(fds.find("fds.txt"), std::string::npos) << fds;
  EXPECT_EQ(fds.find(held.path().string()), std::string::npos) << fds;
}

TEST_F(ProcessTest, CommandsAreFoundOnThePathAndTheirOutputRedirected) {
  auto out = (dir.path() / "out.txt").string();
  // The old text is longer than the 6 bytes written next, so a file opened without truncation
  // would still show its tail.
  std::ofstream(out) << "previous contents that are longer";
  auto r = runner.runCommand({"printf", "%s|", "a b;c"}, out);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(readHostFile(out), "a b;c|");
  // A command that ran and failed is started with status 1; one that cannot be found is not
  // started at all.
  EXPECT_EQ(runner.runCommand({"false"}).status, 1);
  EXPECT_FALSE(runner.runCommand({"klv-no-such-command"}).started);
  EXPECT_FALSE(runner.runCommand({}).started);
  // An output file that cannot be made: the command does not run.
  EXPECT_FALSE(runner.runCommand({"touch", marker().string()}, (dir.path() / "no" / "out").string()).started);
  EXPECT_FALSE(fs::exists(marker()));
}

TEST_F(ProcessTest, CommandInputComesFromItsFile) {
  auto in = (dir.path() / "PLUPRU").string();
  auto out = (dir.path() / "out.txt").string();
  std::ofstream(in) << "line 1\r\nline 2\n";
  auto r = runner.runCommand({"cat"}, out, in);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(readHostFile(out), "line 1\r\nline 2\n");
  // An input file that cannot be opened: the command does not run.
  auto script = addProgram("TOUCHER", "touch '" + marker().string() + "'");
  EXPECT_FALSE(runner.runCommand({script.string()}, {}, (dir.path() / "NOFILE").string()).started);
  EXPECT_FALSE(fs::exists(marker()));
  // The same script with a readable input does run, so the missing marker above was due to the
  // input file and not to the script.
  EXPECT_TRUE(runner.runCommand({script.string()}, {}, in).started);
  EXPECT_TRUE(fs::exists(marker()));
}

// Runs `f` with standard output and standard error going to files; gives back what reached them.
template <class F>
std::pair<std::string, std::string> capturingStdio(const fs::path& dir, F f) {
  // Text already waiting in the stdio buffers must go to the real descriptors first, or it could
  // end up in the capture files.
  std::fflush(stdout);
  std::fflush(stderr);
  // Duplicates of the original descriptors, used to put them back; descriptor n is kept at index n
  // - 1.
  int saved[2] = {dup(1), dup(2)};
  for (int n : {1, 2}) {
    int fd = ::open((dir / ("fd" + std::to_string(n))).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, n);
    ::close(fd);
  }
  f();
  for (int n : {1, 2}) {
    dup2(saved[n - 1], n);
    ::close(saved[n - 1]);
  }
  return {readHostFile(dir / "fd1"), readHostFile(dir / "fd2")};
}

TEST_F(ProcessTest, CommandOutputGoesToTheCommandLogNeverToTheTerminal) {
  // At a terminal: output and messages in the log on drive C:, and given back.
  ChildResult r;
  auto [out, err] = capturingStdio(dir.path(), [&] { r = runner.runCommand({"sh", "-c", "echo leaked; echo oops >&2"}); });
  EXPECT_TRUE(r.started);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  EXPECT_EQ(r.output, "leaked\noops\n");
  // The log has a line with "> " and the arguments joined by spaces, without quoting, then both
  // streams in the order they were written.
  EXPECT_EQ(readHostFile(paths.driveC / kCommandLog), "> sh -c echo leaked; echo oops >&2\nleaked\noops\n");
  // The next command gives back only its own output; no terminal hand-over for commands.
  r = runner.runCommand({"echo", "second"});
  EXPECT_EQ(r.output, "second\n");
  EXPECT_TRUE(events.empty());
  // Unattended: the messages go on to standard error; the output still to the log.
  SystemProcessRunner unattended(paths, {}, false);
  std::tie(out, err) = capturingStdio(dir.path(), [&] { r = unattended.runCommand({"sh", "-c", "echo to-log; echo to-stderr >&2"}); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "to-stderr\n");
  EXPECT_EQ(r.output, "to-log\n");
  // A command reads nothing from the terminal.
  r = runner.runCommand({"sh", "-c", "cat; echo end"});
  // cat has to meet the end of its input at once for "end" to be the whole output; reading from a
  // terminal it would wait for typing.
  EXPECT_EQ(r.output, "end\n");
}

TEST(CommandOutput, IsShownFromTheCursorOnAtATerminalOnly) {
  test::TestBench bench;
  SystemProcessRunner real(bench.paths(), {}, true);
  std::ostringstream log;
  ProgramContext ctx(bench.paths(), bench.video(), bench.keys(), bench.printer(), bench.clock(), real, log);
  ctx.screen.locate(13, 1);
  // Covers three cases from row 13 on: CR LF ends one line, the tab shows as a single space, and
  // text without a final newline still leaves the cursor on the row below it, 16.
  ctx.runCommand({"sh", "-c", "printf 'uno\\r\\ndos\\tx\\n' ; printf 'tres' >&2"});
  EXPECT_EQ(trimRight(ctx.screen.rowText(13)), "uno");
  EXPECT_EQ(trimRight(ctx.screen.rowText(14)), "dos x");
  EXPECT_EQ(trimRight(ctx.screen.rowText(15)), "tres");
  EXPECT_EQ(ctx.screen.row(), 16);
  // Unattended: nothing on the screen.
  NoKeys none;
  // The runner is the same one as above, still made with true. Only the key source differs, so
  // that is what makes this context unattended.
  ProgramContext unattended(bench.paths(), bench.video(), none, bench.printer(), bench.clock(), real, log);
  unattended.screen.locate(20, 1);
  unattended.runCommand({"echo", "cuatro"});
  EXPECT_EQ(trimRight(unattended.screen.rowText(20)), "");
}

TEST_F(ProcessTest, ChildDoesNotInheritAnIgnoredSigpipe) {
  // The printer command makes this program ignore SIGPIPE.
  auto old = signal(SIGPIPE, SIG_IGN);
  auto out = (dir.path() / "status.txt").string();
  // An ignored signal stays ignored across exec, so the runner has to reset it in the child. Here
  // /proc/self is the grep process itself, which reports its own mask.
  auto r = runner.runCommand({"grep", "^SigIgn:", "/proc/self/status"}, out);
  // Restored before the assertions, since a failed ASSERT returns from the test and would leave
  // SIGPIPE ignored for later ones.
  signal(SIGPIPE, old);
  ASSERT_TRUE(r.started);
  auto text = readHostFile(out);
  ASSERT_EQ(text.rfind("SigIgn:", 0), 0u) << text;
  // Skips the 7 characters of "SigIgn:"; stoull passes over the white space and reads the
  // hexadecimal mask. Signal n is bit n - 1, so SIGPIPE, 13 on Linux, is 0x1000.
  auto ignored = std::stoull(text.substr(7), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);
}

TEST_F(ProcessTest, ExecProgramLoadsTheProgramInPlace) {
  addProgram("NEXT", "echo \"$0\" > '" + marker().string() + "'\nexit 5");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    SystemProcessRunner child(paths, {}, false);
    // Exec keeps the process id, so the waitpid below collects the script's own status 5.
    child.execProgram("NEXT");
    _exit(99);  // only when the load failed
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 5);
  EXPECT_EQ(readHostFile(marker()), (paths.programs / "NEXT").string() + "\n");
}

}  // namespace
}  // namespace klv
