// The accumulation of archived days (ADAKLV): the dialog, the archives and the
// statistics it leaves, against the days accumulated one by one.
#include <gtest/gtest.h>

#include "daydata/posbuilder.h"
#include "platform/text.h"
#include "previousdays/fixture.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"
#include "statsdb/previousdays.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
using test::enter;
using test::esc;
using test::f1;
using test::f2;

constexpr const char* kStatsFiles[] = {DayTotalsRecord::kFile, WaiterCardRecord::kFile, PluStatsRecord::kFile,
                                       HourStatsRecord::kFile, HourDayRecord::kFile};

Record parameters(std::string_view archiveDirectory = "") {
  Record r = fixture::parametersRecord("LA FONDA", "     ", 50, 50, 0, 0);
  r.set(ParametersRecord::archiveDirectory, archiveDirectory);
  return r;
}

// A day of sales for "mmdd" of 2026; each day has a waiter and a PLU of its own
// besides the common ones.
std::string dayFile(const std::string& mmdd, const std::string& own) {
  fixture::DayFileBuilder d(mmdd + "26");
  d.check({.hour = "13", .waiter = "0001", .customers = "3", .checkValue = "120.50", .taxAmount = "16.62"});
  d.item({.hour = "13", .waiter = "0001", .plu = "11001", .quantity = "2", .amount = "40.00"});
  d.item({.hour = "13", .waiter = "0001", .plu = "2100" + own, .quantity = "1", .amount = "80.50"});
  d.check({.hour = "21", .waiter = "00" + own + own, .customers = "0", .checkValue = "35.00", .location = "2"});
  d.item({.hour = "21", .waiter = "00" + own + own, .plu = "11001", .quantity = "1", .amount = "20.00",
          .voidMark = "V", .location = "2"});
  d.item({.hour = "21", .waiter = "00" + own + own, .plu = "94001", .quantity = "1", .amount = "15.00",
          .location = "2"});
  return d.bytes();
}

TEST(Adaklv, RangeFromArchivesGivesTheDaysAccumulatedOneByOne) {
  test::TestBench b;
  test::prepareMenuProgram(b, parameters());
  test::useInProcessInterface(b);
  const fs::path dir = b.paths().root / "orders";  // names matched without regard to case
  test::makeArchive(dir / "orde0130.zip", "orde0130.que", dayFile("0130", "3"), /*storedOnly=*/true);
  test::makeArchive(dir / "ORDE0131", "ORDE0131.QUE", dayFile("0131", "4"));
  test::makeArchive(dir / "ORDE0202.ZIP", "ORDE0202.QUE", dayFile("0202", "5"));
  test::makeArchive(dir / "ORDE0203.ZIP", "OTHER.QUE", dayFile("0203", "6"));  // not the day's member
  // No archive for 0129 and 0201; what earlier runs left must not be taken for them.
  b.writeFile("ORDER1.QUE", dayFile("0129", "7"));
  b.writeFile("ORDE0201.QUE", dayFile("0201", "8"));

  b.keys().type("0129");
  b.keys().type("0203");
  b.keys().push(enter());  // no year filter
  b.keys().push(enter());  // ORDERS
  b.keys().push(f1());
  EXPECT_EQ(b.run(AdaklvMain), 0);
  EXPECT_EQ(b.keys().remaining(), 0u);
  // Every day of the range goes to the interface, with or without its archive.
  EXPECT_EQ(b.processes().calls(), std::vector<std::string>(6, "IN2KLV"));
  ASSERT_EQ(b.processes().commands().size(), 4u);  // the four archives found
  EXPECT_EQ(b.processes().commands()[0][0], "unzip");
  EXPECT_EQ(b.readFile("VALANO.KLV"), "  ");
  // The last day had no file of its own: the interface, which only reads
  // the day file, did not create one.
  for (const auto& e : fs::directory_iterator(b.paths().data))
    EXPECT_NE(upper(e.path().filename().string()).substr(0, 4), "ORDE") << e.path();
  // The progress box, with the last day written into it by the interface.
  EXPECT_EQ(b.at(8, 30, 19), "INTERFASE DE VENTAS");
  EXPECT_EQ(b.at(12, 31, 6), "Avance");
  EXPECT_EQ(b.at(11, 38, 11), "02-Feb-2026");
  EXPECT_EQ(b.beeps(), 1u);

  // The same days accumulated one by one.
  test::TestBench r;
  fixture::writeRecord(r.data(ParametersRecord::kFile), 1, parameters());
  r.writeFile("VALANO.KLV", "  ");
  for (auto [mmdd, own] : {std::pair{"0130", "3"}, {"0131", "4"}, {"0202", "5"}}) {
    r.writeFile("ORDER1.QUE", dayFile(mmdd, own));
    ASSERT_EQ(r.run(In2klvMain), 0);
  }
  for (const char* name : kStatsFiles) {
    EXPECT_FALSE(r.readFile(name).empty()) << name;
    EXPECT_TRUE(b.readFile(name) == r.readFile(name)) << name;
  }
  // The counts the interface stored stay; only the directory was written.
  const Record got = fixture::readRecord(b.data(ParametersRecord::kFile), 1, ParametersRecord::kLength);
  Record expected = fixture::readRecord(r.data(ParametersRecord::kFile), 1, ParametersRecord::kLength);
  EXPECT_EQ(expected.single(ParametersRecord::waiterCount), 4.0f);
  expected.set(ParametersRecord::archiveDirectory, "ORDERS");
  EXPECT_TRUE(got == expected);
}

// Which fields the dialog wrote: VALANO.KLV and the parameters' directory.
struct DialogOutcome {
  std::string filter;     // VALANO.KLV ("" when not written)
  std::string directory;  // characters 1-6 of archiveDirectory
};

DialogOutcome runDialog(const Record& start, const std::vector<Key>& keys) {
  test::TestBench b;
  test::prepareMenuProgram(b, start);
  b.processes().addProgram("IN2KLV", [] { return kNothingAccumulatedExitStatus; });  // no day file
  b.keys().pushAll(keys);
  EXPECT_EQ(b.run(AdaklvMain), 0);
  EXPECT_EQ(b.keys().remaining(), 0u);
  EXPECT_TRUE(b.processes().commands().empty());  // no archive in any of these
  Record p = fixture::readRecord(b.data(ParametersRecord::kFile), 1, ParametersRecord::kLength);
  EXPECT_EQ(p.get(ParametersRecord::archiveDirectory).substr(6), std::string(296, ' '));
  return {b.readFile("VALANO.KLV"), p.get(ParametersRecord::archiveDirectory).substr(0, 6)};
}

std::vector<Key> typed(std::string_view text, std::vector<Key> after = {}) {
  std::vector<Key> k;
  for (unsigned char c : text) k.push_back(Key::chr(c));
  k.insert(k.end(), after.begin(), after.end());
  return k;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Without an unpacker the run says so once and stops: no day is taken for
// one without an archive.
TEST(Adaklv, NoUnpackerIsSaidOnceAndTheRunStops) {
  test::TestBench b;
  test::prepareMenuProgram(b, parameters());
  const fs::path dir = b.paths().root / "ORDERS";
  test::makeArchive(dir / "ORDE0105.ZIP", "ORDE0105.QUE", dayFile("0105", "3"), /*storedOnly=*/true);
  test::makeArchive(dir / "ORDE0106.ZIP", "ORDE0106.QUE", dayFile("0106", "4"), /*storedOnly=*/true);
  b.keys().type("0105");
  b.keys().type("0106");
  b.keys().push(enter());
  b.keys().push(enter());
  b.keys().push(f1());
  b.keys().push(enter());  // the message's key
  EXPECT_EQ(b.run(AdaklvMain), kNoUnpackerExitStatus);  // the fake runner starts no command
  EXPECT_EQ(b.keys().remaining(), 0u);
  EXPECT_EQ(b.processes().commands().size(), 1u);
  EXPECT_TRUE(b.processes().calls().empty());
  EXPECT_EQ(b.at(24, 2, 28), " No se puede ejecutar unzip:");
  EXPECT_EQ(b.beeps(), 0u);
}

TEST(Adaklv, YearAndDirectoryFields) {
  const Key ack = enter();
  const std::vector<Key> oneDay = typed("0105") + typed("0105");
  const struct {
    const char* what;
    std::string start;  // archive directory in the parameters record
    std::vector<Key> keys;
    DialogOutcome outcome;
  } cases[] = {
      {"no year: two blanks; six blanks mean ORDERS", "", oneDay + std::vector{enter(), enter(), f1()},
       {"  ", "ORDERS"}},
      {"a single digit is refused, 95 written as typed", "", oneDay + typed("5", {enter(), ack}) + typed("95") +
                                                                 std::vector{enter(), f1()},
       {"95", "ORDERS"}},
      {"hostile directories refused, the typed one kept after F2",
       "",
       oneDay + std::vector{enter()} + typed("..", {enter(), ack}) + typed("A/B", {enter(), ack}) +
           typed("C:", {enter(), ack}) + typed("CLOCK$", {ack}) + typed("..\\..\\", {ack}) + typed("ORD", {enter(), ack}) +
           typed("ORD ER", {ack}) + typed("VENTAS") + std::vector{f2(), esc()},
       {"", "VENTAS"}},
      {"a hostile directory in the parameters record is refused too", "../../",
       oneDay + std::vector{enter(), enter(), ack, esc(), esc(), esc(), esc()},
       {"", "../../"}},
      {"Esc goes back field by field; Esc on the first date writes nothing", "VENTAS",
       oneDay + std::vector{enter(), esc(), esc(), esc(), esc()},
       {"", "VENTAS"}},
      {"Esc in the confirmation goes back to the directory", "",
       oneDay + std::vector{enter(), enter(), esc()} + typed("VENTAS") + std::vector{Key::chr('1')},
       {"  ", "VENTAS"}},
  };
  for (const auto& c : cases) {
    const DialogOutcome got = runDialog(parameters(c.start), c.keys);
    EXPECT_EQ(got.filter, c.outcome.filter) << c.what;
    EXPECT_EQ(got.directory, c.outcome.directory) << c.what;
  }
}

TEST(Adaklv, Screen) {
  test::TestBench b;
  test::prepareMenuProgram(b, parameters("VENTAS"));
  b.keys().push(esc());
  b.run(AdaklvMain);
  EXPECT_EQ(b.at(2, 3, 11), "15-Mar-2026");
  EXPECT_EQ(b.at(3, 3, 20), cp("Acum días anteriores"));
  EXPECT_EQ(b.at(12, 3, 10), cp("Valida año"));
  EXPECT_EQ(b.at(15, 3, 6), "\\Direc");
  EXPECT_EQ(b.at(11, 21, 33), cp("directorio \\VENTAS, calcula, y   "));
  EXPECT_EQ(b.attrAt(11, 32), makeAttr(4, 7));
  EXPECT_EQ(b.attrAt(11, 38), makeAttr(4, 7));
  EXPECT_EQ(b.attrAt(11, 39), makeAttr(15, 7));
  EXPECT_EQ(b.at(13, 38, 3), "KLV");
  EXPECT_EQ(b.attrAt(13, 38), makeAttr(4, 7));
  EXPECT_EQ(b.at(15, 11, 6), "VENTAS");
  EXPECT_EQ(b.at(12, 15, 2), "  ");
  EXPECT_EQ(b.at(24, 2, 66), " Calcula desde fecha.  mm=mes, dd=dia.  Enter=0101.  Esc=terminar.");
  EXPECT_EQ(b.attrAt(24, 42), makeAttr(16, 15));
  EXPECT_EQ(b.attrAt(24, 55), makeAttr(16, 15));
  EXPECT_EQ(b.attrAt(24, 47), makeAttr(15, 7));
}

}  // namespace
}  // namespace klv

namespace klv {
namespace {

// A day whose interface did not end well ends the range there, with one line
// naming it, and status 1; a day without a file (status 1 of the interface)
// is no failure.
TEST(Adaklv, AChildThatFailsEndsTheRangeAndSaysWhichDay) {
  struct Case {
    const char* what;
    std::vector<int> statuses;  // of the interface, day by day (-1: it cannot start)
    std::size_t runs;
    int status;
    std::vector<std::string> lines;
  } cases[] = {
      {"every day well", {0, kNothingAccumulatedExitStatus, 0}, 3, 0, {}},
      {"the second day stopped midway",
       {0, kDayStoppedExitStatus, 0},
       2,
       kRangeStoppedExitStatus,
       {"ADAKLV: el día 0306 quedó incompleto (IN2KLV terminó con estado 2); no se acumularon los días siguientes "
        "hasta 0307"}},
      {"the last day killed", {0, 0, 137}, 3, kRangeStoppedExitStatus,
       {"ADAKLV: el día 0307 quedó incompleto (IN2KLV terminó con estado 137)"}},
      {"the interface cannot start", {-1}, 1, kRangeStoppedExitStatus,
       {"ADAKLV: el día 0305 quedó incompleto (IN2KLV no se pudo iniciar); no se acumularon los días siguientes "
        "hasta 0307"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestBench b;
    test::prepareMenuProgram(b, parameters());
    std::size_t day = 0;
    if (k.statuses[0] >= 0)
      b.processes().addProgram("IN2KLV", [&] { return k.statuses[day++]; });
    b.keys().type("0305");
    b.keys().type("0307");
    b.keys().push(enter());
    b.keys().push(enter());
    b.keys().push(f1());
    EXPECT_EQ(b.run(AdaklvMain), k.status);
    EXPECT_EQ(b.processes().calls().size(), k.runs);
    EXPECT_EQ(b.ctx().closingLines(), k.lines);
  }
}

}  // namespace
}  // namespace klv
