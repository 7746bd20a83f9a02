/*
 * Checks the day close end to end: day files and parameters are written to a data directory, an
 * accumulation program runs over them, and its status, screen, log, started reports and statistics
 * records are compared with known values. IntklvMain gets most of the cases; In2klvMain supplies
 * the reference bytes that In3klvMain must reproduce. TestBench stands for a run at a terminal,
 * Unattended for one without, and two tests start the real executable through a shell. Nearly
 * every expected number follows from smallDay, so a change to its lines moves counts, messages and
 * totals in many tests.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "daydata/posbuilder.h"
#include "platform/text.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"
#include "statsdb/in3klv.h"
#include "statsdb/intklv.h"
#include "statsdb/records.h"
#include "testkit/bench.h"
#include "dayclose/unattended.h"

namespace klv {
namespace {

using fixture::DayFileBuilder;
using test::TestBench;
namespace D = DayTotalsRecord;
namespace R = ParametersRecord;

// Built from month 3 and day 5 with no year, so sales of 1999 and of 2026 land in the same record.
constexpr DaySlot kSlot = DaySlot::of(3, 5);
// TEMPLU.KLV belongs here because a run also changes it: the waiter count it holds goes up as
// waiters are met.
const char* const kStatsFiles[] = {"VTATOT.KLV", "VTAXME.KLV", "VTAPLU.KLV", "VTAHOR.KLV", "VTAHO2.KLV", "TEMPLU.KLV"};

// 5 March 2026: one check of 100 and one item of 50 in location 2.
DayFileBuilder smallDay(std::string_view saleDate = "030526") {
  // saleDate is month, day, year in two digits each. The second date stays 030526 whatever sale
  // date is passed.
  DayFileBuilder d(saleDate, "030526");
  d.check({.hour = "13", .waiter = "0001", .checkValue = "100.00", .location = "2"});
  d.item({.hour = "13", .waiter = "0001", .plu = "11001", .quantity = "2", .amount = "50", .location = "2"});
  // The second waiter makes the expected waiter count 2 and overflows a capacity of 1. Its 30 goes
  // to location 1, so the cell for location 2 must hold exactly 50 and not 80.
  d.item({.hour = "14", .waiter = "0002", .plu = "21001", .quantity = "1", .amount = "30", .location = "1"});
  return d;
}

// Only waiter 0001 and item 11001 get names; 0002 and 21001 stay without one. In3klvMain needs
// POS-B, since without it the first check ends that program with error 53.
void posNames(const std::filesystem::path& data) {
  fixture::PosMasterBuilder().employee(1, "0001", "ANA LOPEZ", "ANA").write(data / "POS-B");
  fixture::PluExportBuilder().add("11001", "SOPA DEL DIA", "SOPA").write(data / "ASC-B");
}

// Writes record 1 of TEMPLU.KLV. The flags choose the reports by position, and waiterCap limits
// the waiters: the default leaves room for the two of smallDay, while 1 makes the run stop for
// lack of space.
void install(const std::filesystem::path& data, std::string_view flags, float waiterCap = 10) {
  Record p = fixture::parametersRecord("CASA", "12345", waiterCap, 10);
  p.set(R::batchReportFlags, flags);
  fixture::writeRecord(data / "TEMPLU.KLV", 1, p);
}

// Takes the raw bytes of the statistics files, so two runs can be compared without knowing any
// record layout.
std::map<std::string, std::string> statsBytes(const std::filesystem::path& data) {
  std::map<std::string, std::string> m;
  for (auto f : kStatsFiles) m[f] = fixture::readBytes(data / f);
  return m;
}

// The data-directory files this process holds open.
std::set<std::string> openDataFiles(const std::filesystem::path& data) {
  // The listing covers the whole process. Fake reports run inside it, so a call made from one of
  // them sees what the day close holds open. Being a set, it shows a file once even when several
  // descriptors point to it.
  std::set<std::string> names;
  for (auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A descriptor may be gone by the time its link is read; the error code lets the loop skip it
    // instead of throwing.
    std::error_code ec;
    auto target = std::filesystem::read_symlink(e.path(), ec);
    // The links under /proc hold resolved absolute paths, so the data directory is made canonical
    // before comparing. Pipes, terminals and files in other directories fall out here.
    if (!ec && target.parent_path() == std::filesystem::canonical(data)) names.insert(target.filename().string());
  }
  return names;
}

// What a report child found when it ran.
struct ChildView {
  std::string program;
  // Listed before the report opens anything itself, so it holds the files of the day close alone.
  std::set<std::string> heldByInterface;
  float waiterCount = 0;
  // Sales amount of the day in location 2, read from the record of kSlot.
  double salesAmountLoc2 = 0;
};

// Registers fake report programs that look into the shared files through
// files of their own, as the real children do.
void addReportChildren(TestBench& b, std::vector<ChildView>& seen, std::vector<std::string> programs) {
  for (const std::string& name : programs) {
    // The bench and the result list are captured by reference and must outlive the run; the name
    // is copied because the loop variable is gone when the program is called.
    b.processes().addProgram(name, [&b, &seen, name] {
      // The listing must be taken before Files is used below, or the report's own handles would be
      // counted as held by the day close.
      ChildView v{name, openDataFiles(b.paths().data)};
      ErrorHook hook;
      Files files(b.paths(), hook);
      v.waiterCount = files.openRecords(R::kFile, R::kLength)->read(1).single(R::waiterCount);
      v.salesAmountLoc2 = files.openRecords(D::kFile, D::kLength)->read(kSlot.value).dbl(D::salesAmount, gridCell(2, 1));
      // Closed before returning, so that these handles cannot show up in the listing of the next
      // report.
      files.closeAll();
      seen.push_back(v);
      return 0;
    });
  }
}

// In the order of the flags: the first character selects the first name, the fourth the last.
// Tests also use it as the expected order of starts.
const std::vector<std::string> kAllReports = {"VT1KLVX", "VM7KLVX", "VP3KLVA", "VP3KLVB"};

TEST(DayClose, FlagsChooseTheReportsInOrderWhileTheFilesStayOpen) {
  struct Case {
    const char* flags;
    std::vector<std::string> runs;
  };
  // Only the character 1 selects. In "0 21" the blank and the 2 select nothing and the 1 in fourth
  // place starts VP3KLVB; a string shorter than four leaves the remaining reports out.
  const Case cases[] = {
      {"1010", {"VT1KLVX", "VP3KLVA"}},
      {"1111", {"VT1KLVX", "VM7KLVX", "VP3KLVA", "VP3KLVB"}},
      {"0 21", {"VP3KLVB"}},
      {"01", {"VM7KLVX"}},
      {"", {}},
      {"00001111", {}},  // characters after the fourth select nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    TestBench b;
    install(b.paths().data, c.flags);
    smallDay().write(b.data("ORDER1.QUE"));
    std::vector<ChildView> seen;
    addReportChildren(b, seen, kAllReports);
    EXPECT_EQ(b.run(IntklvMain), 0);
    // Compares names and order together, so a report started too early fails as surely as a
    // missing one.
    EXPECT_EQ(b.processes().calls(), c.runs);
    ASSERT_EQ(seen.size(), c.runs.size());
    for (const ChildView& v : seen) {
      // Everything was written before the first child; the interface holds its files.
      EXPECT_EQ(v.waiterCount, 2);
      EXPECT_EQ(v.salesAmountLoc2, 50);
      EXPECT_EQ(v.heldByInterface, (std::set<std::string>{"ORDER1.QUE", "TEMPLU.KLV", "VTATOT.KLV", "VTAXME.KLV",
                                                          "VTAPLU.KLV", "VTAHOR.KLV", "VTAHO2.KLV"}));
    }
    // Once the run has returned, no file of the data directory may remain open in the process.
    EXPECT_TRUE(openDataFiles(b.paths().data).empty());
    EXPECT_EQ(b.log(), "");
  }
}

TEST(DayClose, ReportThatCannotStartOrFailsEndsNonZeroAndTheRunGoesOn) {
  TestBench b;
  install(b.paths().data, "1111");
  smallDay().write(b.data("ORDER1.QUE"));
  std::vector<ChildView> seen;
  // VT1KLVX is left unregistered and so cannot start, and VP3KLVA below starts but returns 3. The
  // two registered here come after one failure each, which shows that neither kind stops the
  // sequence.
  addReportChildren(b, seen, {"VM7KLVX", "VP3KLVB"});
  b.processes().addProgram("VP3KLVA", [] { return 3; });
  EXPECT_EQ(b.run(IntklvMain), kReportFailedExitStatus);
  // A report that could not start still counts as a call, so all four names are expected although
  // only three programs exist.
  EXPECT_EQ(b.processes().calls(), kAllReports);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(b.log(), "");  // at a terminal the summary line is not written
}

TEST(DayClose, ProgressBoxAndAnyYear) {
  TestBench b;
  install(b.paths().data, "0000");
  fixture::writeRecord(b.data("VALANO.KLV"), 1, Record(2, '9'));  // a year filter INTKLV does not read
  smallDay("030599").write(b.data("ORDER1.QUE"));
  b.video().state().fg = 4;  // the box starts from 7 on 0 whatever the caller left
  EXPECT_EQ(b.run(IntklvMain), 0);
  EXPECT_TRUE(b.processes().calls().empty());
  struct Spot {
    int row, col;
    const char* text;
    int fg, bg;
  };
  // Row, column, text, foreground and background. The record number ends at 4 because the three
  // lines of smallDay are records 2 to 4. The last spot lies outside the box and must be 7 on 0,
  // not the 4 set above.
  const Spot spots[] = {
      {7, 28, "┌─────────────────────┐", 0, 7}, {8, 30, "INTERFASE DE VENTAS", 0, 7},
      {9, 30, "Acumula estadística", 15, 7},   {11, 31, "Venta  ", 0, 7},
      {11, 38, "05-Mar-1999", 15, 7},           {12, 31, "Avance", 0, 7},
      {12, 43, "     4", 15, 7},                {13, 28, "└", 0, 7},
      {1, 1, " ", 7, 0},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.text);
    // The converted text has one byte per screen column, accents and box characters included, so
    // its size serves as the width. "Avance" at column 31 has its colour checked at column 36, its
    // last letter.
    std::string t = cp(s.text);
    EXPECT_EQ(b.at(s.row, s.col, static_cast<int>(t.size())), t);
    EXPECT_EQ(b.attrAt(s.row, s.col + static_cast<int>(t.size()) - 1), makeAttr(s.fg, s.bg));
  }
  // The day of 1999 went into its slot like any other.
  EXPECT_EQ(fixture::readRecord(b.data(D::kFile), kSlot.value, D::kLength).dbl(D::salesAmount, gridCell(2, 1)), 50);
}

TEST(DayClose, NoDayNoCapacityNoReports) {
  {
    SCOPED_TRACE("no valid sale date: nothing drawn, nothing touched");
    TestBench b;
    install(b.paths().data, "1111");
    // Month 13 makes the sale date invalid, and the zeros in the second date offer no usable day
    // either.
    DayFileBuilder bad("133226", "000000");
    bad.write(b.data("ORDER1.QUE"));
    std::string before = b.screenDump();
    EXPECT_EQ(b.run(IntklvMain), kNothingAccumulatedExitStatus);
    EXPECT_TRUE(b.processes().calls().empty());
    EXPECT_EQ(b.screenDump(), before);
    // The totals file must not even be created, which is stricter than finding it empty.
    EXPECT_FALSE(std::filesystem::exists(b.data(D::kFile)));
  }
  {
    SCOPED_TRACE("capacity reached: the run ends without reports");
    TestBench b;
    // With room for one waiter, 0001 fits and 0002, met on the third line, does not.
    install(b.paths().data, "1111", 1);
    smallDay().write(b.data("ORDER1.QUE"));
    std::vector<ChildView> seen;
    addReportChildren(b, seen, kAllReports);
    EXPECT_EQ(b.run(IntklvMain), kCapacityExitStatus);
    EXPECT_TRUE(b.processes().calls().empty());
    // The message is exactly 30 characters long, so the whole of it is compared.
    EXPECT_EQ(b.at(2, 2, 30), kNoRoomForWaiters);
  }
}

using test::Unattended;

// Without a terminal the day close waits for no key and says in one line on
// standard error what it did; its status tells whether all of it was done.
TEST(DayClose, UnattendedRunReportsOneLineAndItsStatus) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& data)> prepare;
    int status;
    // The complete text expected on the log, not a fragment: an extra line or a missing newline
    // fails the case.
    std::string line;
  } cases[] = {
      {"the day and its reports",
       [](auto& data) {
         install(data, "0100");
         smallDay().write(data / "ORDER1.QUE");
       },
       0, "INTKLV: venta 05-Mar-2026, 3 registros leídos\n"},
      {"reports that cannot start or fail",
       [](auto& data) {
         // Flags one and four. VT1KLVX is not registered in the loop below and cannot start, while
         // VP3KLVB returns 2; both must be named in the same line.
         install(data, "1001");
         smallDay().write(data / "ORDER1.QUE");
       },
       kReportFailedExitStatus,
       "INTKLV: venta 05-Mar-2026, 3 registros leídos; no se pudo iniciar VT1KLVX; VP3KLVB terminó con estado 2\n"},
      {"no day file",
       [](auto& data) { install(data, "1111"); }, kNothingAccumulatedExitStatus,
       "INTKLV: no existe ORDER1.QUE; nada acumulado\n"},
      {"an empty day file",
       [](auto& data) {
         install(data, "1111");
         // The temporary stream creates the file and closes it at once, leaving it with no bytes.
         std::ofstream(data / "ORDER1.QUE");
       },
       kNothingAccumulatedExitStatus, "INTKLV: ORDER1.QUE está vacío; nada acumulado\n"},
      {"no valid sale date",
       [](auto& data) {
         install(data, "1111");
         DayFileBuilder("133226", "000000").write(data / "ORDER1.QUE");
       },
       kNothingAccumulatedExitStatus, "INTKLV: ORDER1.QUE no tiene fecha de venta válida; nada acumulado\n"},
      {"the scan ended on a letter",
       [](auto& data) {
         // The letter X is record 5 and ends the scan. It is counted as read, giving 4 with the
         // three lines before it, and the line of type 1 after it is not reached.
         install(data, "0000");
         DayFileBuilder d = smallDay();
         d.add(fixture::otherLine('X'));
         d.add(fixture::otherLine('1'));
         d.write(data / "ORDER1.QUE");
       },
       0, "INTKLV: venta 05-Mar-2026, 4 registros leídos; la lectura terminó en el registro 5, de tipo \"X\"\n"},
      {"hours outside 01-24",
       [](auto& data) {
         install(data, "0000");
         DayFileBuilder d = smallDay();
         // Hours 99 and -1 fall on either side of the range 01-24. Both lines still count as read,
         // 3 + 2 = 5, and the status stays 0.
         d.item({.hour = "99", .plu = "11001", .amount = "5"});
         d.check({.hour = "-1", .checkValue = "5"});
         d.write(data / "ORDER1.QUE");
       },
       0, "INTKLV: venta 05-Mar-2026, 5 registros leídos; 2 líneas con la hora fuera de 01-24, fuera de las horas\n"},
      {"a capacity stop",
       [](auto& data) {
         install(data, "1111", 1);
         smallDay().write(data / "ORDER1.QUE");
       },
       kCapacityExitStatus,
       "NO HAY ESPACIO PARA MESEROS...\n"
       "INTKLV: venta 05-Mar-2026, 3 registros leídos; detenido por NO HAY ESPACIO PARA MESEROS...: el día queda "
       "incompleto\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Unattended u;
    k.prepare(u.paths.data);
    // The same two programs serve every case; the flags decide whether they run. The status 2 of
    // VP3KLVB therefore matters only where the fourth flag is set and the run gets as far as the
    // reports.
    u.processes.addProgram("VM7KLVX", [] { return 0; });
    u.processes.addProgram("VP3KLVB", [] { return 2; });
    EXPECT_EQ(runInContext(u.ctx, IntklvMain), k.status);
    EXPECT_EQ(u.log.str(), k.line);
    // The day file must survive the run, also after a stop. The one exception is the case that
    // never creates it.
    EXPECT_EQ(std::filesystem::exists(u.paths.data / "ORDER1.QUE"), std::string(k.what) != "no day file");  // only read
  }
  {
    SCOPED_TRACE("a count below the records in use");
    Unattended u;
    install(u.paths.data, "1111");  // no card counted
    // Record 1 of the waiter file is already taken by 0007 while the count in TEMPLU.KLV says no
    // card is in use. The run must stop at the first line, hence 1 record read, and leave the
    // statistics unwritten.
    Record card = newWaiterCard();
    card.set(WaiterCardRecord::waiterNumber, "0007");
    fixture::writeRecord(u.paths.data / WaiterCardRecord::kFile, 1, card);
    smallDay().write(u.paths.data / "ORDER1.QUE");
    EXPECT_NE(runInContext(u.ctx, IntklvMain), 0);
    EXPECT_TRUE(u.processes.calls().empty());
    const std::string log = u.log.str();
    // Searching backwards from position 0 can only match at the start, so this tests that the log
    // begins with the error text.
    EXPECT_EQ(log.rfind("Error en los datos  6 ", 0), 0u) << log;
    // The leading newline in the searched text requires the summary to begin a line of its own
    // after the error.
    EXPECT_NE(log.find("\nINTKLV: venta 05-Mar-2026, 1 registros leídos; detenido: la cuenta de TEMPLU.KLV está por "
                       "debajo de los registros en uso; nada escrito\n"),
              std::string::npos)
        << log;
  }
  {
    SCOPED_TRACE("IN2KLV: a damaged year filter shows escaped");
    Unattended u;
    install(u.paths.data, "0000");
    smallDay().write(u.paths.data / "ORDER1.QUE");
    // The length 2 is given explicitly and the stream is binary, so the file holds exactly these
    // two bytes. In the message each must appear as a backslash, x and two hexadecimal digits
    // instead of the raw byte.
    std::ofstream(u.paths.data / "VALANO.KLV", std::ios::binary) << std::string("\x1b\xfe", 2);
    EXPECT_EQ(runInContext(u.ctx, In2klvMain), kNothingAccumulatedExitStatus);
    EXPECT_EQ(u.log.str(), "La venta no existe\nIN2KLV: la venta 05-Mar-2026 no es del año \\x1B\\xFE que se valida; nada acumulado\n");
  }
  {
    SCOPED_TRACE("a run-time fault reports on the log and ends at once");
    Unattended u;
    install(u.paths.data, "1111");
    // Both added lines share hour 13 and item 21001, so their units meet in one record: 30000 fits
    // in a signed 16-bit number, but 60000 is above 32767. The second is the fifth record read,
    // which is the count in the message. Unlike the wrong waiter count above, this stop comes
    // after accumulation has begun, so the day is reported as incomplete.
    DayFileBuilder d = smallDay();
    // The hour-day record's units pass 16 bits.
    d.item({.hour = "13", .plu = "21001", .quantity = "30000", .amount = "10"});
    d.item({.hour = "13", .plu = "21001", .quantity = "30000", .amount = "7"});
    d.write(u.paths.data / "ORDER1.QUE");
    EXPECT_NE(runInContext(u.ctx, IntklvMain), 0);
    EXPECT_TRUE(u.processes.calls().empty());
    const std::string log = u.log.str();
    EXPECT_EQ(log.rfind("Error en los datos  6 ", 0), 0u) << log;
    EXPECT_NE(log.find("\nINTKLV: venta 05-Mar-2026, 5 registros leídos; detenido por error 6: el día queda "
                       "incompleto\n"),
              std::string::npos)
        << log;
  }
}

// INTKLV as the POS starts it: the real executable, in the data directory,
// with no terminal, and report programs that record their start.
// Ended by SIGTERM or SIGHUP (here sent by a report it runs), the unattended
// day close writes one line on standard error and ends by that signal, which
// it passes on to the report first: nothing of it runs on unseen.
TEST(DayClose, RealExecutableEndedBySignalSaysSo) {
  const std::filesystem::path bin = std::filesystem::path(KLV_BIN_DIR) / "INTKLV";
  if (!std::filesystem::exists(bin)) GTEST_SKIP() << "INTKLV not built";
  // The signal name goes into the trap, the kill and the expected message, so both signals pass
  // through the same steps.
  for (const char* sig : {"TERM", "HUP"}) {
    SCOPED_TRACE(sig);
    test::TempDir dir;
    auto data = dir.path() / "data", progs = dir.path() / "programs", c = dir.path() / "c";
    for (auto& p : {data, progs, c}) std::filesystem::create_directories(p);
    install(data, "1000");
    smallDay().write(data / "ORDER1.QUE");
    // The script sets its trap before it signals its parent, so a signal passed back to it cannot
    // arrive too early. It then loops 100 times 0.1 seconds, about 10 seconds, and writes a
    // different text if nobody stops it.
    auto script = progs / "VT1KLVX";
    // The report says whether it was stopped or ran on for a few seconds.
    std::ofstream(script) << "#!/bin/sh\ntrap 'echo stopped > ended.txt; exit 1' " << sig << "\nkill -" << sig
                          << " $PPID\ni=0\nwhile [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done\n"
                          << "echo ran on > ended.txt\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // With exec the program takes the place of the shell, so the status returned by system is that
    // of INTKLV itself. The change of directory makes the data directory the current one, where
    // the script leaves ended.txt.
    std::string cmd = "cd '" + data.string() + "' && KLV_PROGRAMS='" + progs.string() + "' KLV_DRIVE_C='" +
                      c.string() + "' exec '" + bin.string() + "' </dev/null >/dev/null 2>'" +
                      (dir.path() / "err").string() + "'";
    const int rc = std::system(cmd.c_str());
    EXPECT_NE(rc, 0);
    EXPECT_EQ(test::readHostFile(dir.path() / "err"),
              std::string("INTKLV: terminado por la señal SIG") + sig +
                  "; el día o sus reportes pueden haber quedado incompletos: repita el cierre\n");
    std::string ended;
    // INTKLV may end before the script has run its trap, so the file is polled: 300 times 50 ms is
    // 15 seconds. That outlasts the 10 seconds of the script, so a report that ran on is seen as
    // such and not as an empty file.
    for (int i = 0; i < 300 && ended.empty(); ++i) {
      ended = test::readHostFile(data / "ended.txt");
      if (ended.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(ended, "stopped\n");
  }
}

TEST(DayClose, RealExecutableRunsTheInstalledReports) {
  const std::filesystem::path bin = std::filesystem::path(KLV_BIN_DIR) / "INTKLV";
  if (!std::filesystem::exists(bin)) GTEST_SKIP() << "INTKLV not built";
  test::TempDir dir;
  auto data = dir.path() / "data", progs = dir.path() / "programs", c = dir.path() / "c";
  for (auto& p : {data, progs, c}) std::filesystem::create_directories(p);
  install(data, "1010");
  smallDay().write(data / "ORDER1.QUE");
  for (const char* name : {"VT1KLVX", "VP3KLVA"}) {
    auto script = progs / name;
    // A report adds its name only if the parameters and totals files already have content on disk.
    // Appending keeps the order of starts, which is checked below together with the first and
    // third flags.
    std::ofstream(script) << "#!/bin/sh\n"
                             "test -s TEMPLU.KLV && test -s VTATOT.KLV && echo " << name << " >> started.txt\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  std::string cmd = "cd '" + data.string() + "' && KLV_PROGRAMS='" + progs.string() + "' KLV_DRIVE_C='" +
                    c.string() + "' '" + bin.string() + "' </dev/null >/dev/null 2>'" + (dir.path() / "err").string() +
                    "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(test::readHostFile(data / "started.txt"), "VT1KLVX\nVP3KLVA\n");
  EXPECT_EQ(test::readHostFile(dir.path() / "err"), "INTKLV: venta 05-Mar-2026, 3 registros leídos\n");
  EXPECT_EQ(fixture::readRecord(data / D::kFile, kSlot.value, D::kLength).dbl(D::salesAmount, gridCell(2, 1)), 50);
}

// ---- the loop-only build ----

TEST(LoopOnlyBuild, AccumulatesLikeTheInterfaceShowingOnlyTheRecordNumber) {
  // Reference bytes from In2klvMain, taken on a bench of its own so that the second run starts
  // from equally fresh files.
  std::map<std::string, std::string> expected;
  {
    TestBench b;
    install(b.paths().data, "1111");
    posNames(b.paths().data);
    smallDay().write(b.data("ORDER1.QUE"));
    ASSERT_EQ(b.run(In2klvMain), 0);
    expected = statsBytes(b.paths().data);
  }
  TestBench b;
  install(b.paths().data, "1111");
  posNames(b.paths().data);
  // The year 99 does not match the 2026 of the day file. It is written only for the second run,
  // because In2klvMain does validate the year and would accumulate nothing.
  fixture::writeRecord(b.data("VALANO.KLV"), 1, Record(2, '9'));  // no year filter in this build
  smallDay().write(b.data("ORDER1.QUE"));
  EXPECT_EQ(b.run(In3klvMain), 0);
  auto got = statsBytes(b.paths().data);
  // Comparing inside EXPECT_TRUE keeps binary contents out of a failure message; only the file
  // name is printed.
  for (auto& [file, bytes] : expected) EXPECT_TRUE(got[file] == bytes) << file;
  // All four flags are set, yet this build starts no report.
  EXPECT_TRUE(b.processes().calls().empty());
  EXPECT_FALSE(b.ctx().errors.installed());
  // Only the last record number, at (5,15) in 15 on 7.
  EXPECT_EQ(b.at(5, 15, 6), "     4");
  EXPECT_EQ(b.attrAt(5, 20), makeAttr(15, 7));
  std::string blank(kCols, ' ');
  for (int r = 1; r <= kRows; ++r)
    if (r != 5) {
      EXPECT_EQ(b.at(r, 1, kCols), blank) << "row " << r;
    }
  // Row 5 without the number in columns 15 to 20: 14 columns on the left and 60 on the right make
  // the 74 blanks.
  EXPECT_EQ(b.at(5, 1, 14) + b.at(5, 21, 60), blank.substr(0, 74));
}

TEST(LoopOnlyBuild, NoSaleDateTouchesNothingAndAnErrorEndsWithTheDefaultReport) {
  {
    TestBench b;
    install(b.paths().data, "1111");
    DayFileBuilder("000000", "000000").write(b.data("ORDER1.QUE"));
    // Without a sale date this build returns 0, where IntklvMain returns
    // kNothingAccumulatedExitStatus.
    EXPECT_EQ(b.run(In3klvMain), 0);
    EXPECT_FALSE(std::filesystem::exists(b.data(D::kFile)));
    EXPECT_EQ(b.screenText(), TestBench().screenText());
  }
  {
    // No handler: a missing POS-B at the first check ends the program (status 1)
    // with the default report, the records changed so far written.
    TestBench b;
    install(b.paths().data, "1111");
    // The names are deliberately left out of this bench: no call to posNames, so POS-B does not
    // exist.
    smallDay().write(b.data("ORDER1.QUE"));
    EXPECT_EQ(b.run(In3klvMain), 1);
    EXPECT_EQ(b.log().rfind("Error 53 ", 0), 0u) << b.log();
    EXPECT_FALSE(b.ctx().errors.installed());
  }
}

}  // namespace
}  // namespace klv

namespace klv {
namespace {

// No one at the terminal; says when the program looks for a key, as it does
// while it waits for the statistics database.
struct WaitingKeys : NoKeys {
  // Guards waited, which the day-close thread sets and the test thread reads.
  std::mutex m;
  std::condition_variable cv;
  bool waited = false;
  bool keyPending() override {
    {
      std::lock_guard g(m);
      waited = true;
    }
    // The flag stays set after the notification, so a test thread that begins to wait later still
    // finds it and does not block.
    cv.notify_all();
    return false;
  }
};

// A day close that waits for another accumulation (ADAKLV leaving its last
// day in ORDER1.QUE) reads the day file once the database is its own.
TEST(DayClose, ARunThatWaitedAccumulatesTheDayFileItFindsThen) {
  // Declared before the Unattended object that keeps a pointer to it, so it is destroyed after it.
  WaitingKeys keys;
  Unattended u(&keys);
  const Paths& paths = u.paths;
  install(paths.data, "0000");
  // First the day file carries 4 March. It is replaced by 5 March during the wait, so the final
  // records show which of the two was read.
  smallDay("030426").write(paths.data / "ORDER1.QUE");
  // Another program holds the database: a child process, until its pipe closes.
  int held[2], release[2];
  // Two pipes order the processes: held carries one byte saying whether the child got the lock,
  // and release tells the child to go when its last write end closes.
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(release), 0);
  // The fork comes before the day-close thread is created, so the child is not copied from a
  // process with a second thread at work in it.
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    auto lock = DirectoryLock::tryAcquire(paths.data);
    char c = lock ? 'y' : 'n';
    (void)!write(held[1], &c, 1);
    // The child must close its own copy of the write end, or its read below would never see end of
    // file and the lock would be held for good.
    close(release[1]);
    (void)!read(release[0], &c, 1);
    // Leaves without running the exit handlers or flushing the streams copied from the test
    // process; the lock goes with the process.
    _exit(0);
  }
  // With the parent's write end closed, a child that dies early gives end of file here instead of
  // leaving the read blocked.
  close(held[1]);
  close(release[0]);
  char got = 0;
  ASSERT_EQ(read(held[0], &got, 1), 1);
  ASSERT_EQ(got, 'y');
  int status = -1;
  std::thread dayClose([&] { status = runInContext(u.ctx, IntklvMain); });
  {
    std::unique_lock g(keys.m);
    // Looking for a key proves that the day close has found the database taken and is waiting, so
    // the file can be replaced without a race.
    keys.cv.wait(g, [&] { return keys.waited; });
  }
  // Must come before the release below; in the other order the day close could still read 4 March.
  smallDay("030526").write(paths.data / "ORDER1.QUE");
  close(release[1]);
  waitpid(holder, nullptr, 0);
  // status and the log are written by the other thread and may be read only after this join.
  dayClose.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(u.log.str(), "INTKLV: venta 05-Mar-2026, 3 registros leídos\n");
  const Record day = fixture::readRecord(paths.data / D::kFile, kSlot.value, D::kLength);
  EXPECT_EQ(day.dbl(D::salesAmount, gridCell(2, 1)), 50);
  // The slot of 4 March must equal a blank record: nothing of the first day file was accumulated.
  EXPECT_EQ(fixture::readRecord(paths.data / D::kFile, DaySlot::of(3, 4).value, D::kLength), Record(D::kLength));
}

}  // namespace
}  // namespace klv
