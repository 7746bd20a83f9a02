#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/context.h"
#include "platform/text.h"
#include "shared/errorhandler.h"
#include "testkit/bench.h"

namespace klv {
namespace {

// Runs main through the real entry in a child with no terminal (input from
// /dev/null, output and standard error to pipes): the exit status and what
// came through.
struct Outcome {
  int status = -1;
  std::string output, errors;
};
template <class Setup>
Outcome runUnattended(const test::TempDir& dir, Setup&& setup, const ProgramMain& main) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    unsetenv("KLV_VIDEO_FD");
    unsetenv("KLV_PRINTER_COMMAND");
    setenv("KLV_DRIVE_C", (dir.path() / "c").c_str(), 1);
    setenv("KLV_PRINTER", (dir.path() / "prn").c_str(), 1);
    setenv("TERM", "xterm-256color", 1);
    if (chdir(dir.path().c_str()) != 0) _exit(20);
    setup();
    _exit(runProgram("PRUEBA", main));
  }
  close(out[1]);
  close(err[1]);
  Outcome o;
  // Both pipes drained to their end (the child's small output fits either).
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) o.output.append(buf, static_cast<std::size_t>(n));
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) o.errors.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  close(err[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return o;
}

// Every key wait gives Esc at once, nothing is written to the output, and the
// program ends (a program waiting for a key would hang here).
TEST(UnattendedRun, KeyWaitsGiveEscAndTheProgramEnds) {
  test::TempDir dir;
  auto o = runUnattended(dir, [] {}, [](ProgramContext& ctx) {
    ctx.screen.cls();
    ctx.screen.printAt(1, 1, cp("Pulse una tecla"));
    int waits = 0;
    while (!ctx.waitKey().is(key::Esc)) ++waits;
    Key again = ctx.waitKey();
    return !ctx.interactive() && waits == 0 && again.is(key::Esc) && !ctx.keyPending() ? 7 : 1;
  });
  EXPECT_EQ(o.status, 7);
  EXPECT_EQ(o.output, "") << "terminal output reached a pipe";
}

TEST(UnattendedRun, NoExceptionEscapesAProgram) {
  test::TempDir dir;
  auto o = runUnattended(dir, [] {}, [](ProgramContext&) -> int { throw std::runtime_error("size of POS-B unknown"); });
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.errors.find("size of POS-B unknown"), std::string::npos) << o.errors;
}

TEST(UnattendedRun, ADriveCOthersCanWriteOrOwnIsRefused) {
  struct Case {
    const char* what;
    mode_t mode;
    uid_t owner;  // 0: this user
    const char* said;
  };
  const uid_t other = getuid() == 0 ? 65534 : 0;
  for (auto c : {Case{"others write", 0777, 0, "others can write"}, Case{"group writes", 0770, 0, "others can write"},
                 Case{"another user's", 0700, other, "another user"}}) {
    test::TempDir dir;
    const auto driveC = dir.path() / "c";
    std::filesystem::create_directory(driveC);
    chmod(driveC.c_str(), c.mode);
    const bool canChown = c.owner == 0 || chown(driveC.c_str(), c.owner, static_cast<gid_t>(-1)) == 0;
    if (!canChown) continue;  // only a privileged test run can give a directory away
    auto o = runUnattended(dir, [] {}, [](ProgramContext&) { return 0; });
    EXPECT_EQ(o.status, 1) << c.what;
    EXPECT_NE(o.errors.find(c.said), std::string::npos) << c.what << ": " << o.errors;
    EXPECT_NE(o.errors.find(driveC.string()), std::string::npos) << c.what;
  }
  // A link in the setting's place is refused; a private directory is used.
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "elsewhere");
  std::filesystem::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "c");
  EXPECT_EQ(runUnattended(dir, [] {}, [](ProgramContext&) { return 0; }).status, 1);
  std::filesystem::remove(dir.path() / "c");
  auto ok = runUnattended(dir, [] {}, [](ProgramContext& ctx) {
    struct stat st {};
    return stat(ctx.paths.driveC.c_str(), &st) == 0 && (st.st_mode & 0777) == 0700 ? 7 : 1;
  });
  EXPECT_EQ(ok.status, 7) << ok.errors;
}

// A program with the plain handler that prints one line as a printout.
int printTotal(ProgramContext& ctx) {
  MessageFields mf;
  int missing = 0;
  InstallRunTimeErrorHandler(ctx, HandlerForm::Plain, {&mf, &missing});
  ctx.printer.printout([&] { ctx.printer.printLine("TOTAL"); });
  return 0;
}

// The nightly run's printer command refuses the printout: no one can ready
// it, so the program ends with status 1, the printer line on standard error
// and the command's own message passed on.
TEST(UnattendedRun, APrinterCommandThatFailsEndsTheRunWithItsMessage) {
  test::TempDir dir;
  const auto script = dir.path() / "lp-fails";
  std::ofstream(script) << "#!/bin/sh\ncat > /dev/null\necho 'lp: cola LP9 desconocida' >&2\nexit 1\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  auto o = runUnattended(
      dir, [&] { setenv("KLV_PRINTER_COMMAND", script.c_str(), 1); },
      printTotal);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.errors.find("lp: cola LP9 desconocida\n"), std::string::npos) << o.errors;
  EXPECT_NE(o.errors.find("Verifique el impresor... Error en los datos  25 "), std::string::npos) << o.errors;
  EXPECT_NE(o.errors.find("exit status 1"), std::string::npos) << o.errors;
}

// A failed printout is handed to the printer command once: the run ends on
// the printer line with status 1, and nothing is sent again at its end
// (a queue that recovers would otherwise print a job the run reports failed).
TEST(UnattendedRun, AFailedPrintoutIsHandedToTheCommandOnce) {
  struct Case {
    const char* name;
    const char* script;  // $1: the directory; each run leaves a line in runs
  } cases[] = {
      {"always fails", "echo run >> \"$1/runs\"; cat > /dev/null; exit 1"},
      {"fails only the first time",
       "echo run >> \"$1/runs\"; cat > /dev/null; [ -e \"$1/failed\" ] && exit 0; touch \"$1/failed\"; exit 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    auto o = runUnattended(
        dir,
        [&] {
          // Split on blanks: the script goes in a file of its own.
          std::ofstream(dir.path() / "lp") << "#!/bin/sh\n" << c.script << "\n";
          std::filesystem::permissions(dir.path() / "lp", std::filesystem::perms::owner_all);
          setenv("KLV_PRINTER_COMMAND", ((dir.path() / "lp").string() + " " + dir.path().string()).c_str(), 1);
        },
        printTotal);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.errors.find("Verifique el impresor..."), std::string::npos) << o.errors;
    EXPECT_EQ(test::readHostFile(dir.path() / "runs"), "run\n");
  }
}

// A printer command that never ends is stopped after KLV_PRINTER_TIMEOUT
// seconds and is a printer error: the run ends, it does not hang.
TEST(UnattendedRun, APrinterCommandThatNeverEndsIsStoppedAtTheTimeLimit) {
  test::TempDir dir;
  auto o = runUnattended(
      dir,
      [&] {
        setenv("KLV_PRINTER_COMMAND", "sleep 600", 1);
        setenv("KLV_PRINTER_TIMEOUT", "1", 1);
      },
      printTotal);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.errors.find("Verifique el impresor... Error en los datos  25 "), std::string::npos) << o.errors;
  EXPECT_NE(o.errors.find("sleep: still running after 1 s: stopped"), std::string::npos) << o.errors;
}

}  // namespace
}  // namespace klv
