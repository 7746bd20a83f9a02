/*
 * Checks what a program does when a run-time error reaches its installed handler: wait and retry,
 * set a flag and go on, or show a line and end. A test installs a form of the handler, provokes a
 * fault through the context's files, printer or error channel, then reads row 24, the keys
 * consumed and the exit status. The attended tests script their keys on a private screen and
 * printer. The unattended ones answer key waits at once and read the outcome from the log stream
 * instead. The handler has to be installed before the fault is provoked.
 */
#include "shared/errorhandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/files.h"
#include "platform/text.h"
#include "testkit/bench.h"

namespace klv {
namespace {

// The form depends on program and build together: VS1KLV takes MissingFile in the current build
// and Plain in the older one, while VC1KLV is the other way round.
TEST(ErrorHandler, FormsByProgram) {
  struct Case {
    const char* program;
    ProgramBuild build;
    HandlerForm form;
  };
  const Case cases[] = {
      {"VS1KLV", ProgramBuild::Current, HandlerForm::MissingFile},
      {"VS1KLV", ProgramBuild::Older, HandlerForm::Plain},
      {"VC1KLV", ProgramBuild::Older, HandlerForm::MissingFile},
      {"VC1KLV", ProgramBuild::Current, HandlerForm::Plain},
      {"ANMKLV", ProgramBuild::Current, HandlerForm::MissingFile},
      {"INTKLV", ProgramBuild::Current, HandlerForm::MissingFile},
      {"VT1KLV", ProgramBuild::Current, HandlerForm::Plain},
      {"PLUKLV", ProgramBuild::Current, HandlerForm::Plain},
      {"MENKLV", ProgramBuild::Current, HandlerForm::None},
      {"GCVKLV", ProgramBuild::Current, HandlerForm::None},
  };
  for (const auto& c : cases) EXPECT_EQ(handlerFormOf(c.program, c.build), c.form) << c.program;
}

// Two blanks stand on both sides of a number whatever its digits: 6 gives "datos  6  Linea", not a
// right-aligned column.
TEST(ErrorHandler, DataErrorLineSpacing) {
  EXPECT_EQ(dataErrorLine(53, 120), "Error en los datos  53  Linea  120 . Llame a BRAVIO.");
  EXPECT_EQ(dataErrorLine(6, 7), "Error en los datos  6  Linea  7 . Llame a BRAVIO.");
}

// The handler receives the addresses of messages and fileMissing, so a test can read the flag
// after the run.
struct HandlerFixture : ::testing::Test {
  test::TestBench b;
  MessageFields messages;
  int fileMissing = 0;
  void install(HandlerForm form) { InstallRunTimeErrorHandler(b.ctx(), form, {&messages, &fileMissing}); }
};

// Two handles on one file contend for record 3. The second lock call returns only after the other
// thread lets go, with the waiting text on row 24 and no key read.
TEST_F(HandlerFixture, HeldRecordIsRetriedUntilReleased) {
  install(HandlerForm::Plain);
  auto holder = b.ctx().files.openRecords("VTATOT.KLV", 2048);
  auto mine = b.ctx().files.openRecords("VTATOT.KLV", 2048);
  // The optional lets the other thread drop the lock with reset() while the variable stays in
  // scope here.
  std::optional<RecordFile::Lock> held(holder->lock(3));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.reset();
  });
  // The clock starts after the thread does, so the measured wait can fall a little short of 300
  // ms; the check asks for 250.
  auto t0 = std::chrono::steady_clock::now();
  { auto got = mine->lock(3); }
  release.join();
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(250));
  EXPECT_EQ(b.at(24, 1, 5), "pd...");
  EXPECT_EQ(b.attrAt(24, 1), makeAttr(16, 15));
  // The cursor is found at row 23, column 2, not behind the text written on row 24.
  EXPECT_EQ(b.ctx().screen.row(), 23);
  EXPECT_EQ(b.ctx().screen.col(), 2);
  EXPECT_EQ(b.keys().consumed(), 0u);
}

TEST_F(HandlerFixture, PrinterFaultShowsMessageAndRetriesAfterAKey) {
  install(HandlerForm::Plain);
  // Two failures need two keys: x and y each bring one retry, and the third attempt prints. TOTAL
  // therefore appears once, with two beeps.
  b.printer().failNext(2, dos::OutOfPaper);
  b.keys().type("xy");
  b.ctx().printer.printLine("TOTAL");
  EXPECT_EQ(b.printer().bytes(), "TOTAL\r\n");
  EXPECT_EQ(b.keys().consumed(), 2u);
  EXPECT_EQ(b.beeps(), 2u);
  EXPECT_EQ(b.at(24, 1, 80), std::string(80, ' '));  // message line cleared after the key
  EXPECT_EQ(b.attrAt(24, 1), makeAttr(15, 7));
}

// A machine of its own with the given keys and the plain handler installed.
template <class Keys>
struct PlainHandlerMachine {
  // ctx holds references to the members above it, so they are declared first and outlive it.
  test::TempDir dir;
  std::unique_ptr<VideoMemory> video = VideoMemory::createPrivate();
  Keys keys;
  CapturePrinter printer;
  FixedClock clock{DateTime{2026, 3, 15, 10, 30, 0}};
  FakeProcessRunner processes;
  std::ostringstream log;
  ProgramContext ctx{Paths::under(dir.path()), *video, keys, printer, clock, processes, log};
  MessageFields mf;
  int missing = 0;
  PlainHandlerMachine() { InstallRunTimeErrorHandler(ctx, HandlerForm::Plain, {&mf, &missing}); }
};

// Keys that note row 24 as it is when each key is awaited.
struct RowWatchingKeys : ScriptedKeys {
  VideoMemory* video = nullptr;
  std::vector<std::string> rows;
  // The row is copied before the key is handed over, because the message is cleared once a key
  // arrives.
  Key waitKey() override {
    std::string row;
    for (int c = 1; c <= kCols; ++c) row += static_cast<char>(video->charAt(24, c));
    rows.push_back(row);
    return ScriptedKeys::waitKey();
  }
};

TEST(ErrorHandlerPrinter, EscGivesThePrintoutUpAnyOtherKeyRetriesAndTheReasonIsShown) {
  PlainHandlerMachine<RowWatchingKeys> m;
  RowWatchingKeys& keys = m.keys;
  // Must be set before the first key wait, which reads the screen through this pointer.
  keys.video = m.video.get();
  CapturePrinter& printer = m.printer;
  Printer& pr = m.ctx.printer;

  // Far more failures than keys, so only Esc can end the printout.
  printer.failNext(1000, dos::DeviceFault);
  keys.pushAll({Key::chr('x'), Key::chr(key::Esc)});
  EXPECT_FALSE(pr.printout([&] { pr.printLine("TOTAL"); }));
  EXPECT_EQ(printer.bytes(), "");
  EXPECT_EQ(keys.consumed(), 2u);  // the first key retried, Esc gave up
  EXPECT_EQ(printer.abandoned(), 1);
  EXPECT_EQ(printer.jobs(), 0);
  ASSERT_EQ(keys.rows.size(), 2u);
  // The string counts from 0 and the screen from 1: offset 1 is column 2, and the reason at offset
  // 34 fills columns 35 to 51.
  EXPECT_EQ(keys.rows[0].substr(1, 24), "Verifique el impresor...");
  EXPECT_EQ(keys.rows[0].substr(34, 17), "printer not ready");
  EXPECT_EQ(keys.rows[0].substr(51), std::string(29, ' '));

  // Ready again: the next printout is whole, one job.
  printer.failNext(1, dos::OutOfPaper);
  keys.push(Key::chr(' '));
  EXPECT_TRUE(pr.printout([&] { pr.printLine("TOTAL"); }));
  EXPECT_EQ(printer.bytes(), "TOTAL\r\n");
  EXPECT_EQ(printer.jobs(), 1);
  EXPECT_EQ(keys.remaining(), 0u);
}

// The open returns a file that is not open instead of ending the program, and the flag is already
// 1 when the call comes back.
TEST_F(HandlerFixture, MissingFileFormSetsTheFlagAndGoesOn) {
  install(HandlerForm::MissingFile);
  int status = b.run([&](ProgramContext& ctx) {
    auto in = ctx.files.openInput("ASC-B");
    EXPECT_FALSE(in->isOpen());
    EXPECT_EQ(fileMissing, 1);
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(b.keys().consumed(), 0u);
}

TEST_F(HandlerFixture, PlainFormEndsOnAMissingFile) {
  install(HandlerForm::Plain);
  b.keys().type(" ");
  int line = 0;
  std::shared_ptr<RecordFile> open;
  bool after = false;
  int status = b.run([&](ProgramContext& ctx) {
    open = ctx.files.openRecords("VTATOT.KLV", 2048);
    // The openInput call must stay on the very next line, since the message is expected to carry
    // that call's line number.
    line = __LINE__ + 1;
    ctx.files.openInput("ASC-B");
    after = true;
    return 0;
  });
  EXPECT_NE(status, 0);
  EXPECT_FALSE(after);
  EXPECT_EQ(fileMissing, 0);
  // Ending on the error also closes a record file the program still had open.
  EXPECT_FALSE(open->isOpen());
  EXPECT_EQ(b.at(24, 1, 80), padRight("Error en los datos  53  Linea  " + std::to_string(line) + " . Llame a BRAVIO.", 80));
}

TEST_F(HandlerFixture, OtherErrorPrintsOverRow24AndEnds) {
  install(HandlerForm::MissingFile);
  b.ctx().screen.color(7, 0);
  // The X's show how far the message reaches: its text is 52 characters long, so 28 X's remain to
  // its right.
  b.ctx().screen.fill(24, 1, 80, 'X');
  b.keys().type("k");
  std::shared_ptr<TextOutput> out;
  int status = b.run([&](ProgramContext& ctx) {
    out = ctx.files.openOutput("VT0001.CSV", true);
    out->writeLine("a,b");
    // Disk full is shown as error 61, and 812 is the line given to the error itself, not the place
    // of this call.
    ctx.errors.raise(DosError(dos::DiskFull, "disk full", 812));
    return 0;
  });
  EXPECT_EQ(status, kErrorExitStatus);
  EXPECT_NE(status, 0);
  std::string line = "Error en los datos  61  Linea  812 . Llame a BRAVIO.";
  EXPECT_EQ(b.at(24, 1, 80), line + std::string(80 - line.size(), 'X'));  // the rest of the row stays
  EXPECT_EQ(b.attrAt(24, 1), makeAttr(16, 15));
  EXPECT_EQ(b.keys().consumed(), 1u);
  EXPECT_FALSE(out->isOpen());
  EXPECT_FALSE(b.ctx().files.exists("VT0001.CSV"));  // an unfinished export is dropped
}

// A program with no terminal: key waits answer at once.
using Unattended = PlainHandlerMachine<NoKeys>;

// No one can ready the printer, so the program reports and ends.
TEST(ErrorHandlerUnattended, PrinterFaultEndsInsteadOfRetrying) {
  Unattended u;
  // A retry loop would go through these failures with keys that answer at once; the run must
  // instead end with the message and error 25 in the log.
  u.printer.failNext(1000, dos::DeviceFault);
  int status = runInContext(u.ctx, [](ProgramContext& c) {
    c.printer.printLine("X");
    return 0;
  });
  EXPECT_NE(status, 0);
  EXPECT_NE(u.log.str().find("Verifique el impresor..."), std::string::npos);
  EXPECT_NE(u.log.str().find(" 25 "), std::string::npos);
  EXPECT_EQ(u.printer.bytes(), "");
}

// A file that cannot be used is no lock to wait for: one line naming the file
// and the reason, and the program ends.
TEST(ErrorHandlerUnattended, AFileThatCannotBeUsedEndsWithTheFileAndTheReason) {
  // make prepares the path before the open, line is how the log must begin, and reason is the text
  // expected after the fixed message.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"POS-B", [](auto& p) { std::filesystem::create_symlink("/dev/null", p); }, "Error en los datos  75 ",
       "POS-B: not a regular file"},
      {"POS-B", [](auto& p) { std::filesystem::create_directory(p); }, "Error en los datos  75 ",
       "POS-B: not a regular file"},
      {"ASC-B", [](auto&) {}, "Error en los datos  53 ", "ASC-B: No such file or directory"},
  };
  for (const auto& c : cases) {
    // A new machine per case gives an empty directory; the first two cases both create POS-B and
    // would collide in a shared one.
    Unattended u;
    c.make(u.ctx.paths.data / c.name);
    bool after = false;
    int status = runInContext(u.ctx, [&](ProgramContext& ctx) {
      ctx.files.openInput(c.name);
      after = true;
      return 0;
    });
    EXPECT_EQ(status, kErrorExitStatus) << c.reason;
    EXPECT_FALSE(after);
    const std::string log = u.log.str();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // rfind from position 0 matches only at the start, so nothing may precede the error line in
    // the log.
    EXPECT_EQ(log.rfind(c.line, 0), 0u) << log;
    EXPECT_NE(log.find(std::string(". Llame a BRAVIO. ") + c.reason), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace klv
