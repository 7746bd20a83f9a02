#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "testkit/bench.h"

namespace klv {
namespace {

using test::readHostFile;
using test::TempDir;
using namespace std::string_literals;

class PrinterTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so device and hook must stay above printer,
  // which is built from them.
  CapturePrinter device;
  ErrorHook hook;
  Printer printer{device, hook};
};

TEST_F(PrinterTest, BytesPassUnchanged) {
  printer.control("\x1b!\x08");
  printer.print("\xC9\xCD\xCD\xBB");
  printer.printLine(" \x80\xA4\xFF");
  // The s suffix keeps the zero byte as part of the string; a plain literal would be cut after the
  // exclamation mark.
  printer.control("\x1b!\0"s);
  printer.control("\f");
  EXPECT_EQ(device.bytes(), "\x1b!\x08\xC9\xCD\xCD\xBB \x80\xA4\xFF\r\n\x1b!\0\f"s);
}

// Columns count from 1. After "AB" and its line end, tab(5) writes four spaces and x leaves column
// 6. Going back to 3 costs a line end and two spaces, y leaves column 4, and tab(6) then adds two
// spaces because the control bytes in between did not count.
TEST_F(PrinterTest, LinesEndWithCrLfAndTabMovesToAColumn) {
  printer.printLine("AB");
  printer.tab(5);
  printer.print("x");
  EXPECT_EQ(printer.column(), 6);
  printer.tab(6);  // already there: nothing
  printer.tab(3);  // passed: column 3 of the next line
  printer.print("y");
  printer.control("\x1b!\x04");  // takes no print position
  printer.tab(6);
  printer.printLine("z");
  EXPECT_EQ(device.bytes(), "AB\r\n    x\r\n  y\x1b!\x04  z\r\n");
  EXPECT_EQ(printer.column(), 1);
}

// The break is put off until a character no longer fits: 150 characters followed by a line end
// give one line, while in full + "bc" the break comes before the b. A line end inside printed text
// starts the count afresh too.
TEST_F(PrinterTest, WidthWrapsLongLinesWithoutBlankLines) {
  printer.setWidth(150);
  const std::string full(150, 'a');
  printer.printLine(full);  // exactly the width: one line
  printer.print(full + "\r\n");
  printer.print(full + "bc");
  printer.printLine();
  EXPECT_EQ(device.bytes(), full + "\r\n" + full + "\r\n" + full + "\r\nbc\r\n");
}

TEST_F(PrinterTest, PrinterErrorIsRetriedByTheHandler) {
  std::vector<int> codes;
  hook.install([&](const DosError& e) {
    codes.push_back(e.code);
    return ErrorAction::Retry;
  });
  printer.print("AB");
  // The next two sends fail and the third goes through, so the handler sees two errors and "CD"
  // still appears once.
  device.failNext(2);
  printer.printLine("CD");
  printer.print("E");
  EXPECT_EQ(codes, (std::vector<int>{dos::OutOfPaper, dos::OutOfPaper}));
  EXPECT_EQ(device.bytes(), "ABCD\r\nE");
}

// Takes the first `take` bytes of a send, then fails once.
class HalfTakingPrinter : public PrinterDevice {
 public:
  explicit HalfTakingPrinter(std::size_t take) : take_(take) {}
  void send(std::string_view bytes) override {
    if (!failed_ && bytes.size() > take_) {
      failed_ = true;
      bytes_.append(bytes.substr(0, take_));
      // The last argument reports how many bytes were already accepted, which lets the retry start
      // after them.
      throw PrinterFault(dos::OutOfPaper, "paper out", take_);
    }
    bytes_.append(bytes);
  }
  std::string bytes_;

 private:
  std::size_t take_;
  bool failed_ = false;
};

// "HEL" is taken before the fault, so the retry must continue with "LO WORLD"; sending the text
// from its start would give "HELHELLO WORLD".
TEST(PrinterRetry, PartlyTakenBytesAreNotSentTwice) {
  HalfTakingPrinter device(3);
  ErrorHook hook;
  hook.install([](const DosError&) { return ErrorAction::Retry; });
  Printer printer(device, hook);
  printer.printLine("HELLO WORLD");
  EXPECT_EQ(device.bytes_, "HELLO WORLD\r\n");
}

TEST(PrinterRetry, WithoutHandlerThePrinterErrorReachesTheCaller) {
  CapturePrinter device;
  ErrorHook hook;
  Printer printer(device, hook);
  device.failNext(1, dos::DeviceFault);
  try {
    printer.print("x");
    FAIL() << "no error";
  } catch (const DosError& e) {
    EXPECT_EQ(e.code, dos::DeviceFault);
  }
  EXPECT_EQ(device.bytes(), "");
}

TEST(FilePrinter, AppendsToTheFile) {
  TempDir dir;
  auto path = (dir.path() / "PRN").string();
  std::ofstream(path, std::ios::binary) << "old\r\n";
  {
    auto p = makeFilePrinter(path);
    p->send("\x1b!\x08\xC9\xCD\xBB\r\n");
    p->endJob();
  }
  makeFilePrinter(path)->send("\f");
  EXPECT_EQ(readHostFile(path), "old\r\n\x1b!\x08\xC9\xCD\xBB\r\n\f");
}

TEST(FilePrinter, UnwritablePathIsADeviceFault) {
  TempDir dir;
  // Made outside the try: a missing directory must show at the first send, not when the printer is
  // created.
  auto p = makeFilePrinter((dir.path() / "missing" / "PRN").string());
  try {
    p->send("x");
    FAIL() << "no error";
  } catch (const DosError& e) {
    EXPECT_EQ(e.code, dos::DeviceFault);
  }
}

TEST(CommandPrinter, FeedsTheCommandThroughAPipe) {
  TempDir dir;
  auto path = (dir.path() / "out.prn").string();
  auto p = makeCommandPrinter({"tee", path});
  const std::string page = "\x1b!\x08\xC9\xCD\xBB\r\n" + std::string(100000, 'x') + "\f";
  p->send(page.substr(0, 10));
  p->send(page.substr(10));
  p->endJob();  // ends the command and waits for it
  EXPECT_EQ(readHostFile(path), page);
}

// The printer command gets its standard descriptors only (not the
// statistics database's hold, which would keep the database in use while a
// queue's command runs on).
TEST(CommandPrinter, TheCommandInheritsOnlyItsStandardDescriptors) {
  TempDir dir, held;
  const int fd = ::open(held.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 3);
  auto out = (dir.path() / "fds.txt").string();
  auto p = makeCommandPrinter({"sh", "-c", "ls -l /proc/$$/fd > " + out + "; cat > /dev/null"});
  p->send("x\r\n");
  p->endJob();
  ::close(fd);
  const std::string fds = readHostFile(out);
  EXPECT_NE(fds.find("fds.txt"), std::string::npos) << fds;
  EXPECT_EQ(fds.find(held.path().string()), std::string::npos) << fds;
}

TEST(CommandPrinter, MissingCommandIsAPrinterError) {
  auto device = makeCommandPrinter({"klv-no-such-printer-command"});
  ErrorHook hook;
  std::vector<int> codes;
  hook.install([&](const DosError& e) {
    codes.push_back(e.code);
    return ErrorAction::Resume;
  });
  Printer printer(*device, hook);
  printer.printLine("HELLO");
  EXPECT_EQ(codes, (std::vector<int>{dos::DeviceFault, dos::DeviceFault}));
  // The printout was never printed: the end of the program says so too.
  EXPECT_THROW(device->endJob(), DosError);
}

TEST(CommandPrinter, CommandThatStopsReadingIsAPrinterError) {
  // head takes one byte and ends: later writes find the pipe closed.
  auto device = makeCommandPrinter({"head", "-c", "1"});
  std::string chunk(65536, 'x');
  int code = 0;
  try {
    // Up to 4 MiB in all, far more than the pipe can buffer, so some write is bound to come after
    // head has ended.
    for (int i = 0; i < 64; ++i) device->send(chunk);
  } catch (const DosError& e) {
    code = e.code;
  }
  EXPECT_EQ(code, dos::DeviceFault);
}

// A printer command given as a small script: argv of sh running `script`
// with the directory as $1.
std::vector<std::string> shell(const std::string& script, const TempDir& dir) {
  // After -c and the script, sh takes the next word as $0, so the directory becomes $1.
  return {"sh", "-c", script, "sh", dir.path().string()};
}

TEST(CommandPrinter, EachPrintoutIsOneJobHandedOnWhenItEnds) {
  TempDir dir;
  // Each run of the command keeps its input in a file of its own.
  auto device = makeCommandPrinter(shell("cat > \"$1/job.$$\"", dir));
  ErrorHook hook;
  Printer printer(*device, hook);
  auto jobs = [&] {
    std::vector<std::string> got;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) got.push_back(readHostFile(e.path()));
    // Directory order is unspecified; sorting makes the comparison stable.
    std::sort(got.begin(), got.end());
    return got;
  };
  EXPECT_TRUE(printer.printout([&] {
    printer.print("first");
    printer.printLine(" page");
  }));
  // Complete as soon as the printout ends, not when the program does.
  EXPECT_EQ(jobs(), (std::vector<std::string>{"first page\r\n"}));
  EXPECT_TRUE(printer.printout([&] { printer.printLine("second"); }));
  EXPECT_EQ(jobs(), (std::vector<std::string>{"first page\r\n", "second\r\n"}));
  // The redirection would create a file even for empty input, so an unchanged count shows that the
  // command was not started.
  EXPECT_TRUE(printer.printout([] {}));  // nothing printed: no job
  EXPECT_EQ(jobs().size(), 2u);
}

TEST(CommandPrinter, ACommandThatFailsIsAPrinterErrorWithItsReason) {
  struct Case {
    const char* script;
    bool toLog;  // a terminal shows the suite: messages to the log
    const char* reason;
  };
  const Case cases[] = {
      {"cat >> \"$1/got\"; echo 'cola LP9 desconocida' >&2; exit 1", true, "sh: cola LP9 desconocida"},
      {"cat >> \"$1/got\"; exit 3", true, "sh: exit status 3"},
      {"cat >> \"$1/got\"; kill -9 $$", true, "sh: ended by signal 9"},
      {"cat >> \"$1/got\"; exit 1", false, "sh: exit status 1"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto log = dir.path() / "log";
    auto device = makeCommandPrinter(shell(c.script, dir), c.toLog ? log.string() : std::string());
    ErrorHook hook;
    std::vector<std::string> seen;
    // A retry runs the whole printout again; the second failure gives it up.
    hook.install([&](const DosError& e) -> ErrorAction {
      EXPECT_EQ(e.code, dos::DeviceFault);
      seen.push_back(e.what());
      if (seen.size() == 2) throw PrintoutAbandoned{};
      return ErrorAction::Retry;
    });
    Printer printer(*device, hook);
    EXPECT_FALSE(printer.printout([&] { printer.printLine("TOTAL"); })) << c.script;
    EXPECT_EQ(seen, (std::vector<std::string>{c.reason, c.reason})) << c.script;
    EXPECT_EQ(readHostFile(dir.path() / "got"), "TOTAL\r\nTOTAL\r\n") << c.script;
    // What it said is in the log once per run.
    if (std::string(c.reason).find("cola") != std::string::npos) {
      EXPECT_EQ(readHostFile(log), "cola LP9 desconocida\ncola LP9 desconocida\n");
    }
    EXPECT_EQ(printer.column(), 1);
  }
}

TEST(CommandPrinter, AbandonedPrintoutIsNotHandedOnAndTheNextIsWhole) {
  TempDir dir;
  auto device = makeCommandPrinter(shell("cat > \"$1/job.$$\"", dir));
  ErrorHook hook;
  Printer printer(*device, hook);
  EXPECT_FALSE(printer.printout([&] {
    printer.printLine("half");
    throw PrintoutAbandoned{};
  }));
  EXPECT_TRUE(printer.printout([&] { printer.printLine("whole"); }));
  // Looks for one file holding exactly the second printout and tolerates others, as the abandoned
  // run may have left its own.
  std::string last;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (readHostFile(e.path()) == "whole\r\n") last = e.path().string();
  EXPECT_NE(last, "");
}

// A printout of `pages` sheets of 50 lines, form feeds between them.
void printSheets(Printer& printer, int pages) {
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) printer.printLine("\f");
    for (int l = 1; l <= 50; ++l) {
      printer.tab(5);
      printer.print("POSICION");
      printer.tab(20);
      printer.print(std::to_string(p * 100 + l));
      printer.tab(140);
      printer.printLine("FIN");
    }
  }
}

// Takes the bytes up to offset `failAt` of the printout, then fails once (the
// printer out of paper there); the retry sends the rest.
class FailsAtPrinter : public PrinterDevice {
 public:
  explicit FailsAtPrinter(std::size_t failAt) : failAt_(failAt) {}
  void send(std::string_view b) override {
    ++sends;
    if (!failed_ && bytes.size() + b.size() > failAt_) {
      failed_ = true;
      const std::size_t taken = failAt_ - bytes.size();
      bytes.append(b.substr(0, taken));
      throw PrinterFault(dos::OutOfPaper, "paper out", taken);
    }
    bytes.append(b);
  }
  std::string bytes;
  int sends = 0;

 private:
  std::size_t failAt_;
  bool failed_ = false;
};

// A printer that fails after N bytes, inside a field, at a line end, at a page
// end and past the first large piece: as a device that keeps what it took,
// the printout comes out whole and once; as a command, the retried job is the
// whole printout, once. Either way the printout reaches the device in a few
// large pieces.
TEST(PrinterRetry, APrinterThatFailsAfterNBytesGetsTheWholePrintoutOnce) {
  CapturePrinter clean;
  ErrorHook none;
  Printer reference(clean, none);
  reference.setWidth(150);
  ASSERT_TRUE(reference.printout([&] { printSheets(reference, 12); }));
  const std::string whole = clean.bytes();
  ASSERT_GT(whole.size(), Printer::kHandOverBytes);
  const std::size_t pageEnd = whole.find("\f\r\n") + 3, lineEnd = whole.find("\r\n", 1000) + 2,
                    inField = whole.find("POSICION", 2000) + 3,
                    secondPiece = whole.find("POSICION", Printer::kHandOverBytes + 100) + 2;
  for (std::size_t n : {inField, lineEnd, pageEnd, secondPiece}) {
    SCOPED_TRACE(n);
    int retries = 0;
    ErrorHook hook;
    hook.install([&](const DosError&) {
      ++retries;
      return ErrorAction::Retry;
    });
    FailsAtPrinter device(n);
    Printer printer(device, hook);
    printer.setWidth(150);
    EXPECT_TRUE(printer.printout([&] { printSheets(printer, 12); }));
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(device.bytes, whole);
    EXPECT_LE(device.sends, 4);

    TempDir dir;
    // The first run takes n bytes and fails; later runs keep their input.
    auto command = makeCommandPrinter(
        shell("if [ -e \"$1/failed\" ]; then cat > \"$1/job.$$\"; else touch \"$1/failed\"; head -c " +
                  std::to_string(n) + " > /dev/null; exit 1; fi",
              dir));
    retries = 0;
    Printer onCommand(*command, hook);
    onCommand.setWidth(150);
    EXPECT_TRUE(onCommand.printout([&] { printSheets(onCommand, 12); }));
    EXPECT_EQ(retries, 1);
    std::vector<std::string> jobs;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename() != "failed") jobs.push_back(readHostFile(e.path()));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], whole);
  }
}

// A command that takes nothing, or takes the printout and never ends, is
// stopped at the time limit and is a printer error with its reason.
TEST(CommandPrinter, ACommandStuckPastTheTimeLimitIsStoppedAndIsAPrinterError) {
  struct Case {
    std::size_t bytes;  // the printout; past what a pipe holds, the command must read
    const char* reason;
  } cases[] = {{10, "sh: still running after 1 s: stopped"}, {1 << 20, "sh: took nothing for 1 s: stopped"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir dir;
    auto device = makeCommandPrinter(shell("sleep 600", dir), "", std::chrono::seconds(1));
    ErrorHook hook;
    std::vector<std::string> seen;
    hook.install([&](const DosError& e) -> ErrorAction {
      EXPECT_EQ(e.code, dos::DeviceFault);
      seen.push_back(e.what());
      throw PrintoutAbandoned{};
    });
    Printer printer(*device, hook);
    EXPECT_FALSE(printer.printout([&] { printer.print(std::string(c.bytes, 'x')); }));
    EXPECT_EQ(seen, std::vector<std::string>{c.reason});
  }
}

TEST(FilePrinter, TheDefaultPrinterFileIsNeverALink) {
  TempDir dir;
  std::ofstream(dir.path() / "target") << "keep";
  std::filesystem::create_symlink(dir.path() / "target", dir.path() / "PRN");
  // Were the link followed, the target would read "keepx".
  EXPECT_THROW(makeFilePrinter((dir.path() / "PRN").string(), true)->send("x"), DosError);
  EXPECT_EQ(readHostFile(dir.path() / "target"), "keep");
}

}  // namespace
}  // namespace klv
