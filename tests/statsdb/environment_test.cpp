// The accumulation under faults of its surroundings: another accumulation at
// the same time, a damaged parameters record, name files that are no files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "daydata/posbuilder.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"
#include "statsdb/intklv.h"
#include "testkit/bench.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
using fixture::DayFileBuilder;
namespace R = ParametersRecord;

// Each name is looked up in the data directory of a run, and the files are compared whole, byte
// for byte.
constexpr const char* kStatsFiles[] = {"VTATOT.KLV", "VTAXME.KLV", "VTAPLU.KLV", "VTAHOR.KLV", "VTAHO2.KLV",
                                       "TEMPLU.KLV"};

// The map is keyed by file name, so a comparison that fails can say which file differs.
std::map<std::string, std::string> statsBytes(const fs::path& data) {
  std::map<std::string, std::string> m;
  for (auto f : kStatsFiles) m[f] = fixture::readBytes(data / f);
  return m;
}

// A day of many waiters and PLUs, so that two runs at once would interleave.
DayFileBuilder busyDay(int lines) {
  // The date reads month, day, year: 5 March 2026, the day whose slot DaySlot::of(3, 5) is read
  // back further down.
  DayFileBuilder d("030526");
  for (int i = 0; i < lines; ++i) {
    const std::string w = std::to_string(1000 + i % 97), plu = std::to_string(11000 + i % 389);
    if (i % 5 == 0)
      d.check({.hour = std::to_string(10 + i % 12), .waiter = w, .checkValue = "10"});
    else
      d.item({.hour = std::to_string(10 + i % 12), .waiter = w, .plu = plu, .amount = "1.25"});
  }
  return d;
}

// The real programs run as separate processes over a directory of their own. The member dir must
// stay declared before data and c, because their initialisers call dir.path() and members are
// initialised in order of declaration.
struct RealRun {
  fs::path bin = fs::path(KLV_BIN_DIR);
  test::TempDir dir;
  fs::path data = dir.path() / "data", c = dir.path() / "c";
  RealRun() {
    fs::create_directories(data);
    fs::create_directories(c);
  }
  // The program starts with the data directory as its working directory and with no terminal for
  // input. Only its error output is kept, in a file beside data, which each run with the same err
  // name overwrites. Paths stand in single quotes, so none may hold one itself; env goes unquoted
  // before the other assignments.
  std::string command(const std::string& program, const std::string& err, const std::string& env = "") const {
    return "cd '" + data.string() + "' && " + env + " KLV_PROGRAMS='" + bin.string() + "' KLV_DRIVE_C='" +
           c.string() + "' '" + (bin / program).string() + "' </dev/null >/dev/null 2>'" +
           (dir.path() / err).string() + "'";
  }
};

TEST(OneAccumulationAtATime, TwoDayClosesAtOnceGiveWhatOneGives) {
  if (!fs::exists(fs::path(KLV_BIN_DIR) / "INTKLV")) GTEST_SKIP() << "INTKLV not built";
  std::map<std::string, std::string> once;
  {
    // The reference run has its own directory and ends with this block, so nothing of it can reach
    // the three runs below.
    RealRun r;
    fixture::writeRecord(r.data / R::kFile, 1, fixture::parametersRecord("CASA", "12345", 500, 500));
    busyDay(6000).write(r.data / "ORDER1.QUE");
    ASSERT_EQ(std::system(r.command("INTKLV", "err").c_str()), 0);
    once = statsBytes(r.data);
  }
  RealRun r;
  fixture::writeRecord(r.data / R::kFile, 1, fixture::parametersRecord("CASA", "12345", 500, 500));
  busyDay(6000).write(r.data / "ORDER1.QUE");
  // Two day closes and an IN2KLV started together; each waits for the one before.
  const fs::path script = r.dir.path() / "both.sh";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before bash reads it. The two INTKLV runs go to the background while IN2KLV stays in
  // front; wait then hands back the status of each. The last test line decides the script's own
  // status: 0 only if all three ended with 0.
  std::ofstream(script) << "(" << r.command("INTKLV", "err1") << ") & p1=$!\n"
                        << "(" << r.command("INTKLV", "err2") << ") & p2=$!\n"
                        << "(" << r.command("IN2KLV", "err3") << "); s3=$?\n"
                        << "wait $p1; s1=$?; wait $p2; s2=$?\n"
                        << "test $s1 = 0 && test $s2 = 0 && test $s3 = 0\n";
  EXPECT_EQ(std::system(("bash '" + script.string() + "'").c_str()), 0);
  auto got = statsBytes(r.data);
  // EXPECT_TRUE over == keeps whole binary files out of the failure text; the file name is enough.
  // Accumulating the same day three times must leave the bytes of a single run.
  for (auto& [file, bytes] : once) EXPECT_TRUE(got[file] == bytes) << file;
}

TEST(OneAccumulationAtATime, UnattendedRunGivesUpAfterTheWaitWithOneLine) {
  if (!fs::exists(fs::path(KLV_BIN_DIR) / "IN2KLV")) GTEST_SKIP() << "IN2KLV not built";
  RealRun r;
  fixture::writeRecord(r.data / R::kFile, 1, fixture::parametersRecord("CASA", "12345", 10, 10));
  busyDay(10).write(r.data / "ORDER1.QUE");
  // Another program holds the database.
  int fd = ::open(r.data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The lock is on the data directory itself, not on a file in it. O_CLOEXEC keeps the programs
  // started below from inheriting the descriptor, which would share this lock instead of meeting
  // it. LOCK_NB makes the test fail at once, not hang, if the lock can't be had.
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  for (const char* program : {"IN2KLV", "INTKLV", "IN3KLV"}) {
    SCOPED_TRACE(program);
    // std::system returns a wait status, not an exit code, so it is taken apart below. That tells
    // an orderly exit with 1 from an end by a signal.
    const int st = std::system(r.command(program, "err", "KLV_LOCK_WAIT=0").c_str());
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1) << st;
    // The whole error output is compared, so a second line or a different wording fails too.
    EXPECT_EQ(test::readHostFile(r.dir.path() / "err"),
              std::string(program) + ": la base de datos estadística está en uso por otro programa; no se hizo nada\n");
    // The refusal must come before any statistics file is created.
    EXPECT_FALSE(fs::exists(r.data / "VTATOT.KLV"));
  }
  ::close(fd);
}

// At a terminal the second run waits, showing "pd..." on the message row,
// and goes on once the other program lets the database go.
TEST(OneAccumulationAtATime, AtATerminalTheRunWaitsShowingTheFileInUse) {
  // The keyboard also plays the other program: the run polls keyPending while it waits, and the
  // first poll notes what is on the screen and releases the lock. No thread or timer is needed.
  struct ReleasingKeys : KeySource {
    Screen* screen = nullptr;
    int heldBy = -1;
    std::string shownWhileWaiting;
    Key waitKey() override { return Key::chr(key::Esc); }
    bool keyPending() override {
      if (heldBy >= 0) {
        // The row must be read before the lock goes, since the run may clear or overwrite the
        // message once it continues.
        for (int c = 1; c <= 5; ++c) shownWhileWaiting += static_cast<char>(screen->video().charAt(24, c));
        ::close(heldBy);  // the other program ends
        // With -1 later polls do nothing, so the descriptor is closed once and the text is not
        // added twice.
        heldBy = -1;
      }
      return false;
    }
  } keys;
  test::TempDir dir;
  Paths paths = Paths::under(dir.path());
  std::unique_ptr<VideoMemory> video = VideoMemory::createPrivate();
  CapturePrinter printer;
  FixedClock clock{DateTime{2026, 3, 6, 2, 0, 0}};
  FakeProcessRunner processes;
  std::ostringstream log;
  ProgramContext ctx{paths, *video, keys, printer, clock, processes, log};
  // The screen belongs to the context, which is itself built with keys, so the pointer can be set
  // only now and before the run.
  keys.screen = &ctx.screen;
  fixture::writeRecord(paths.data / R::kFile, 1, fixture::parametersRecord("CASA", "12345", 10, 10));
  busyDay(10).write(paths.data / "ORDER1.QUE");
  // INTKLV runs inside this process here, yet the lock still stands in its way: flock belongs to
  // the open file, and a separate open of the directory conflicts even within one process.
  keys.heldBy = ::open(paths.data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(keys.heldBy, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(runInContext(ctx, IntklvMain), 0);
  EXPECT_EQ(keys.shownWhileWaiting, "pd...");
  // A value of -1 proves that the run did poll for keys while the lock was held.
  EXPECT_EQ(keys.heldBy, -1);
  EXPECT_EQ(fixture::readRecord(paths.data / "VTATOT.KLV", DaySlot::of(3, 5).value, DayTotalsRecord::kLength).byte(0),
            0);
}

// Damaged counts and capacities: bounded work, or the data-error line.
TEST(DamagedParameters, CountsAreBoundedAndNonNumbersRefused) {
  // The record keeps these numbers as singles, which can hold NaN and infinity; a damaged file can
  // therefore deliver them.
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float waiterCapacity, waiterCount, pluCapacity, pluCount;
    bool refused;
  } cases[] = {
      {"a count of 1e9", 10, 1e9f, 10, 1e9f, false},
      {"capacities of 1e9", 1e9f, 0, 1e9f, 0, false},
      {"a count above its capacity", 1, 5, 10, 0, false},
      {"a NaN count", 10, nan, 10, 0, true},
      {"a negative count", 10, 0, 10, -1, true},
      {"an infinite count", 10, inf, 10, 0, true},
      {"a NaN capacity", nan, 0, 10, 0, true},
      {"an infinite capacity", 10, 0, inf, 0, true},
  };
  // Finite values that are merely too large go through, while NaN, infinity and negative numbers
  // are refused. Each case gets a new bench, so no files carry over.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestBench b;
    // The fixture takes both capacities first and then both counts, unlike the order of the fields
    // in Case.
    fixture::writeRecord(b.data(R::kFile), 1,
                         fixture::parametersRecord("CASA", "12345", k.waiterCapacity, k.pluCapacity, k.waiterCount,
                                                   k.pluCount));
    DayFileBuilder d("030526");
    d.item({.waiter = "0001", .plu = "11001", .amount = "10"});
    d.write(b.data("ORDER1.QUE"));
    b.keys().push(Key::chr(13));
    const int status = b.run(In2klvMain);
    const Record p = fixture::readRecord(b.data(R::kFile), 1, R::kLength);
    if (k.refused) {
      EXPECT_NE(status, 0);
      EXPECT_NE(b.row(24).find("Error en los datos  6 "), std::string::npos) << b.row(24);
      // The file exists but is empty: the run stopped before writing a record. fs::file_size would
      // throw if the file were absent.
      EXPECT_EQ(fs::file_size(b.data("VTAXME.KLV")), 0u);
      EXPECT_EQ(fs::file_size(b.data("VTATOT.KLV")), 0u);
    } else {
      EXPECT_EQ(status, 0);
      // The files held no record: the counts start again from them.
      EXPECT_EQ(p.single(R::waiterCount), 1.0f);
      // One item in the day gives one waiter and one PLU, whatever count was stored before, 1e9
      // included.
      EXPECT_EQ(p.single(R::pluCount), 1.0f);
      // Exactly one record long, also with a capacity of 1e9: the file grows with the waiters
      // found, not with the capacity.
      EXPECT_EQ(fs::file_size(b.data("VTAXME.KLV")), WaiterCardRecord::kLength);
    }
  }
}

// POS-B as what is no data file (a device, a FIFO, a directory): the
// system's error line through the handler, never a crash or a wait.
TEST(NameFiles, PosBThatIsNoRegularFileEndsWithTheErrorLine) {
  struct Case {
    const char* what;
    // The functions return void because ASSERT_EQ in the FIFO case needs that; if it fails, it
    // leaves only the lambda.
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestBench b;
    fixture::writeRecord(b.data(R::kFile), 1, fixture::parametersRecord("CASA", "12345", 10, 10));
    // POS-B must be in place before the run. Opening a FIFO for reading without a writer normally
    // blocks, so a run that did so would hang here.
    k.make(b.data("POS-B"));
    DayFileBuilder d("030526");
    d.check({.waiter = "0001", .shortName = "ANA"});
    d.write(b.data("ORDER1.QUE"));
    b.keys().push(Key::chr(13));
    EXPECT_EQ(b.run(In2klvMain), kDayStoppedExitStatus);
    // rfind with position 0 looks only at the start of the row, so the message must begin in
    // column 1, while the text after it is left open.
    EXPECT_EQ(b.row(24).rfind("Error en los datos", 0), 0u) << b.row(24);
  }
}

}  // namespace
}  // namespace klv
