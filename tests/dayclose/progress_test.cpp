#include <gtest/gtest.h>

#include <sstream>

#include "daydata/posbuilder.h"
#include "platform/context.h"
#include "platform/terminal.h"
#include "shared/records.h"
#include "statsdb/intklv.h"
#include "testkit/bench.h"
#include "testkit/pty.h"

namespace klv {
namespace {

// A clock that moves one millisecond each time it is read.
long steppingClock() {
  static long ms = 0;
  return ++ms;
}

// INTKLV at a terminal over a day of 400 lines: the counter beside "Avance"
// reaches the terminal while the day is accumulated, not only at its end.
TEST(DayCloseAtATerminal, TheCounterIsDrawnWhileTheDayIsAccumulated) {
  test::TempDir dir;
  const Paths paths = Paths::under(dir.path());
  Record p = fixture::parametersRecord("CASA", "12345", 10, 10);
  p.set(ParametersRecord::batchReportFlags, "0000");
  fixture::writeRecord(paths.data / ParametersRecord::kFile, 1, p);
  fixture::DayFileBuilder day("030526", "030526");
  for (int i = 0; i < 400; ++i) day.item({.hour = "13", .plu = "11001", .amount = "5.00"});
  day.write(paths.data / "ORDER1.QUE");

  test::Pty pty;
  ASSERT_GE(pty.master, 0);
  std::string out;
  const int st = test::inChild(
      -1, -1,
      [&paths] {
        setenv("TERM", "xterm-256color", 1);
        auto vm = VideoMemory::createPrivate();
        auto terminal = Terminal::open(*vm, steppingClock);
        if (!terminal) return 10;
        CapturePrinter printer;
        FixedClock clock{DateTime{2026, 3, 5, 23, 0, 0}};
        FakeProcessRunner processes;
        std::ostringstream log;
        ProgramContext ctx(paths, *vm, *terminal, printer, clock, processes, log);
        const int status = runInContext(ctx, IntklvMain);
        terminal->close();
        return status;
      },
      &pty, &out);
  ASSERT_TRUE(WIFEXITED(st)) << st;
  ASSERT_EQ(WEXITSTATUS(st), 0);
  // Row 12 holds the counter alone once the box is drawn (the cursor stands
  // on row 23): each draw that reaches it is one more counter shown.
  int draws = 0;
  for (auto at = out.find("\x1b[12;"); at != std::string::npos; at = out.find("\x1b[12;", at + 1)) ++draws;
  EXPECT_GT(draws, 3) << testing::PrintToString(out);
  EXPECT_NE(out.find("   401"), std::string::npos) << "the last line read, shown at the end";
}

}  // namespace
}  // namespace klv
