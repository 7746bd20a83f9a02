// The sale date of the unattended rankings, the browse and its windows, the
// printout with its print limit and page break, and the unattended runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "rankings/ranking_fixture.h"
#include "statsdb/intklv.h"

namespace klv::test {
namespace {

// Without keys the script stays empty, so a program started this way must ask for none: running
// out of script throws ScriptedKeys::Exhausted.
int runProgram(TestBench& b, const std::string& program, const std::vector<Key>& keys = {}) {
  b.keys().pushAll(keys);
  return b.run([&](ProgramContext& ctx) { return StartRankingProgram(ctx, program); });
}

TEST(ReadSaleDate, FirstCheckHeaderAmongRecords50To500) {
  struct Case {
    const char* what;
    int records;
    std::vector<int> headersAt;
    const char* headerDate;
    const char* otherColumns;
    std::optional<std::string> date;
  } cases[] = {
      {"header at 50, columns 10-15", 60, {50}, "031526", "      ", "260315"},
      {"columns 10-15 not a date: 41-46", 60, {50}, "133026", "122826", "261228"},
      {"neither is a date", 60, {50}, "000000", "99xx99", std::nullopt},
      {"header at 500", 500, {500}, "010226", "      ", "260102"},
      {"header before 50 only", 60, {49}, "031526", "      ", std::nullopt},
      {"no header", 600, {}, "", "031526", std::nullopt},
      // A small day has no record 50: its first check header.
      {"a 30-record day", 30, {20, 25}, "031526", "      ", "260315"},
      {"a 49-record day", 49, {1}, "031526", "      ", "260315"},
      {"a 520-record day, headers before 50 and after 500", 520, {10, 49, 501, 520}, "031526", "      ",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBench b;
    writeDayFile(b, c.records, c.headersAt, c.headerDate, c.otherColumns);
    EXPECT_EQ(ReadSaleDate(b.ctx()), c.date);
  }
  TestBench b;
  EXPECT_EQ(ReadSaleDate(b.ctx()), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(b.data("ORDER1.QUE")));  // a missing day file is not created
}

// 60 food PLUs sold on 15 March, PLU n with 61 - n units; sales on 1 and 15 March.
RankingData sixtyPlus(int printLimit) {
  // Units fall while amounts rise with n, so PLU 1 in first place shows that units decide the
  // order; by amount it would be last. The units add up to 60 * 61 / 2 = 1830 and the amounts to
  // 10 * 1830 = 18,300, the totals expected below.
  RankingData d;
  d.printLimit = printLimit;
  for (int n = 1; n <= 60; ++n) {
    char code[8];
    std::snprintf(code, sizeof code, "1%04d", n);
    d.plus.push_back({code, "PLU NUMERO " + std::to_string(n), "P", {{3, 15, 61.0f - n, 10.0f * n}}});
  }
  // The first number of each pair is a day counted with 31 to every month: 2 * 31 + 1 = 63 is 1
  // March and 2 * 31 + 15 = 77 is 15 March.
  d.salesDays = {{63, 5}, {77, 100}};
  return d;
}

// A limit of 0 prints the whole table, and 100 changes nothing because there are only 60
// positions. With 60 positions, 8 heading lines and 50 rows come before the form feed and 66 lines
// follow from it on: 58 + 66 = 124.
TEST(RankingPrintout, PrintLimitAndFiftyPositionsAPage) {
  struct Case {
    int printLimit, positions, formFeeds, lines;
  } cases[] = {{0, 60, 1, 124}, {10, 10, 0, 66}, {100, 60, 1, 124}};
  for (const Case& c : cases) {
    SCOPED_TRACE("print limit " + std::to_string(c.printLimit));
    TestBench b;
    sixtyPlus(c.printLimit).write(b);
    writeDayFile(b, 60, 50, "031526");
    ASSERT_EQ(runProgram(b, "VP3KLVA"), 0);
    const DecodedPrint d = decodePrint(b.printer().bytes());
    EXPECT_EQ(d.formFeeds, c.formFeeds);
    // This has to stop the test on a mismatch, because the checks below index into d.lines and
    // would read past the end of a short printout.
    ASSERT_EQ(d.lines.size(), static_cast<std::size_t>(c.lines));
    EXPECT_EQ(d.lines[1], " FECHA: 15-Mar-2026" + std::string(48, ' ') + "HOJA:   1");
    EXPECT_EQ(d.lines[8], "{!4}    1 10001 PLU NUMERO 1        60        10 10001 PLU NUMERO 1         60        10  1 "
                          "10001 PLU NUMERO 1          60        10   1");
    // Index of the totals line, counted from 0. With 60 positions page 1 takes 0 to 57, the form
    // feed 58, the second heading 59 to 66 and positions 51 to 60 take 67 to 76, which leaves 77.
    // With 10 positions it is 18.
    const std::size_t totals = c.positions > 50 ? 8 + 50 + 1 + 8 + 10 : 8 + static_cast<std::size_t>(c.positions);
    if (c.positions > 50) {
      // Position 51 starts page 2 after a form feed.
      EXPECT_EQ(d.lines[58], "{FF}");
      EXPECT_EQ(d.lines[60], " FECHA: 15-Mar-2026" + std::string(48, ' ') + "HOJA:   2");
      EXPECT_EQ(d.lines[67].substr(0, 10), "{!4}   51 ");
    }
    // The totals are those of every position, whatever the limit.
    EXPECT_EQ(d.lines[totals], "{!20}            TOTALES:     60   1830    18,300                   60     1830    "
                               "18,300                      60      1830    18,300");
    EXPECT_EQ(d.lines[totals + 2],
              "            Información desde el  1-Mar-2026.    2 Dias de venta registrados.");
  }
}

// A name holding a line end breaks its position line where the printer
// breaks it: what follows keeps the columns the printer counts from there.
TEST(RankingPrintout, ALineEndInANameBreaksTheLineWhereThePrinterDoes) {
  TestBench b;
  RankingData d = sixtyPlus(1);
  d.plus[0].name = "PLU\rUNO";
  d.write(b);
  writeDayFile(b, 60, 50, "031526");
  ASSERT_EQ(runProgram(b, "VP3KLVA"), 0);
  const DecodedPrint p = decodePrint(b.printer().bytes());
  // "UNO" and its blanks take columns 1 to 15 of each group: the tabs to the
  // units (31, 70, 113) count from there.
  EXPECT_EQ(p.lines[8], "{!4}    1 10001 PLU{x0D}UNO" + std::string(27, ' ') + "  60        10 10001 PLU{x0D}UNO" +
                            std::string(66, ' ') + "   60        10  1 10001 PLU{x0D}UNO" + std::string(109, ' ') +
                            "    60        10   1");
}

TEST(RankingPrintout, NoSalesDayLeavesOutTheFirstDay) {
  TestBench b;
  RankingData d = sixtyPlus(3);
  // The rows are still printed; only the date and the count of days depend on salesDays. With a
  // limit of 3 the totals stand at index 8 + 3 = 11, and the line checked is two further on.
  d.salesDays.clear();
  d.write(b);
  writeDayFile(b, 60, 50, "031526");
  ASSERT_EQ(runProgram(b, "VP3KLVA"), 0);
  const DecodedPrint p = decodePrint(b.printer().bytes());
  EXPECT_EQ(p.lines[8 + 3 + 2], std::string(12, ' ') + "  0 Dias de venta registrados.");
}

// The lines of each sheet: a form feed starts the next sheet (its line is the
// sheet's first, an empty one on paper).
std::vector<std::size_t> sheetLengths(const DecodedPrint& d) {
  std::vector<std::size_t> sheets{0};
  for (const std::string& l : d.lines) {
    if (l.rfind("{FF}", 0) == 0) sheets.push_back(0);
    ++sheets.back();
  }
  return sheets;
}

// Values wider than their pictures (1,000 entries on the totals line and as a
// waiter's position, day units past "####", amounts past ten digits) print
// asterisks in their place: no line is pushed, no sheet passes 66 lines and
// the last one is filled to 66.
TEST(RankingPrintout, NoSheetPassesSixtySixLinesWhateverTheValues) {
  struct Case {
    const char* program;
    int entries;
    float units, amount;  // on 15 March, the first entry's
    std::size_t sheets;
  } cases[] = {
      {"VP3KLVA", 999, 1, 10, 20},       {"VP3KLVA", 1000, 1, 10, 20}, {"VP3KLVA", 3, 12345, 10, 1},
      {"VP3KLVA", 3, 1, 3e10f, 1},       {"VM7KLVX", 999, 1, 10, 20},  {"VM7KLVX", 1000, 1, 10, 20},
      {"VM7KLVX", 3, 1e8f, 3e10f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + std::to_string(c.entries) + " " + std::to_string(c.units));
    TestBench b;
    RankingData d;
    for (int n = 1; n <= c.entries; ++n) {
      char code[8];
      const bool waiter = c.program[1] == 'M';
      std::snprintf(code, sizeof code, waiter ? "%04d" : "1%04d", n);
      Entity e{code, "NOMBRE " + std::to_string(n), "N", {{3, 15, n == 1 ? c.units : 1, n == 1 ? c.amount : 10}}};
      (waiter ? d.waiters : d.plus).push_back(e);
    }
    d.salesDays = {{77, 100}};
    d.write(b);
    writeDayFile(b, 60, 50, "031526");
    ASSERT_EQ(runProgram(b, c.program), 0);
    const DecodedPrint out = decodePrint(b.printer().bytes());
    const std::vector<std::size_t> sheets = sheetLengths(out);
    ASSERT_EQ(sheets.size(), c.sheets);
    for (std::size_t n : sheets) EXPECT_LE(n, 66u);
    EXPECT_EQ(sheets.back(), 66u);
    EXPECT_EQ(out.tail, "");
  }
}

// A value wider than its browse column shows asterisks across its picture;
// the next field keeps its place.
TEST(RankingBrowse, AValueWiderThanItsColumnShowsItsOverflowText) {
  TestBench b;
  RankingData d;
  d.waiters = {{"0001", "ANA", "ANA", {{3, 15, 1, 12345678}}}};
  d.write(b);
  std::vector<Key> keys = entryKeys("260315", "");
  b.keys().pushAll(keys);
  EXPECT_THROW(b.run([](ProgramContext& ctx) { return StartRankingProgram(ctx, "VM7KLV"); }), ScriptedKeys::Exhausted);
  EXPECT_EQ(b.at(8, 7, 46), "0001 A ANA     ***** 0001 A ANA     ******  1 ");
}

// Nothing in the script leaves the browse, so Exhausted is the expected end. It also shows that
// every key was taken, and the screen checks then read what the last key left.
TEST(RankingBrowse, RowsWindowsAndAFreshPrintoutAtEachF1) {
  TestBench b;
  sixtyPlus(2).write(b);
  std::vector<Key> keys = entryKeys("260315", "T");
  keys.push_back(Key::ext(key::F1));
  keys.push_back(Key::ext(key::F1));
  keys.push_back(Key::ext(key::PgDn));
  keys.push_back(Key::ext(key::F9));
  b.keys().pushAll(keys);
  // The script ends in the browse.
  EXPECT_THROW(b.run([](ProgramContext& ctx) { return StartRankingProgram(ctx, "VP3KLV"); }), ScriptedKeys::Exhausted);
  // Two printouts alike: the second starts again at page 1 with its header.
  const std::string bytes = b.printer().bytes();
  ASSERT_EQ(bytes.size() % 2, 0u);
  EXPECT_EQ(bytes.substr(0, bytes.size() / 2), bytes.substr(bytes.size() / 2));
  EXPECT_EQ(decodePrint(bytes).lines.size(), 2 * 66u);
  // PgDn: positions 15 to 28, the cursor on the last.
  EXPECT_EQ(b.at(16, 3, 76), "  23   10023   38   230    10023    38    230  1    10023     38     230   1");
  // The browse shows 14 positions at a time on screen rows 8 to 21. After PgDn position 15 is on
  // row 8, position 23 on row 16 and position 28 on row 21, where the cursor colours must be.
  EXPECT_EQ(b.attrAt(21, 3), makeAttr(15, 1));
  EXPECT_EQ(toUtf8(b.at(6, 3, 10)), "Posi    Pl");
  // F9: the entries of position 28.
  EXPECT_EQ(b.at(11, 15, 55), "10028 PLU NUMERO 28                33        280.00    ");
  EXPECT_EQ(b.at(13, 15, 55), "10028 PLU NUMERO 28                33        280.00   1");
  EXPECT_EQ(toUtf8(b.at(24, 2, 39)), " \u2191 \u2193 PgDn PgUp=desplazarse  F1=imprimir");
}

// Given up at the printer message, the browse has its key line back.
TEST(RankingBrowse, AfterAPrintoutGivenUpTheKeyLineIsBack) {
  TestBench b;
  sixtyPlus(0).write(b);
  b.printer().failNext(1000);
  std::vector<Key> keys = entryKeys("260315", "A");
  keys.push_back(Key::ext(key::F1));
  keys.push_back(Key::chr(key::Esc));
  b.keys().pushAll(keys);
  EXPECT_THROW(b.run([](ProgramContext& ctx) { return StartRankingProgram(ctx, "VP3KLV"); }), ScriptedKeys::Exhausted);
  EXPECT_EQ(b.printer().abandoned(), 1);
  EXPECT_EQ(toUtf8(b.at(24, 2, 39)), " \u2191 \u2193 PgDn PgUp=desplazarse  F1=imprimir");
}

TEST(RankingBrowse, TotalsWindowWithTheDaysWithSales) {
  TestBench b;
  sixtyPlus(0).write(b);
  std::vector<Key> keys = entryKeys("260315", "A");
  keys.push_back(Key::ext(key::F10));
  b.keys().pushAll(keys);
  EXPECT_THROW(b.run([](ProgramContext& ctx) { return StartRankingProgram(ctx, "VP3KLV"); }), ScriptedKeys::Exhausted);
  EXPECT_EQ(b.at(9, 27, 29), "Plus  Unids     Venta      Dv");
  // Compared only as far as the amount. The row two below is read to the Dv column, where the 2
  // matches the two entries of salesDays.
  EXPECT_EQ(b.at(11, 27, 25), "  60   1830     18,300.00");
  EXPECT_EQ(b.at(13, 27, 29), "  60   1830     18,300.00   2");
}

TEST(RankingBrowse, EmptyTableMovesNothingAndShowsEmptyEntries) {
  TestBench b;
  RankingData{}.write(b);
  std::vector<Key> keys = entryKeys("260315", "");
  // Every key here has to cope with a table without rows. A program that ended early at one of
  // them would not throw Exhausted, and the check below would fail.
  for (int k : {key::Down, key::Up, key::PgUp, key::PgDn, key::F1, key::F9}) keys.push_back(Key::ext(k));
  b.keys().pushAll(keys);
  EXPECT_THROW(b.run([](ProgramContext& ctx) { return StartRankingProgram(ctx, "VM7KLV"); }), ScriptedKeys::Exhausted);
  EXPECT_EQ(b.printer().bytes(), "");  // nothing printed, not even a header
  EXPECT_EQ(b.at(11, 15, 55), std::string(30, ' ') + "      0          0.00   0");
  EXPECT_EQ(b.at(16, 3, 20), std::string(20, ' '));  // no row, no highlight
}

// A run as the day close starts it: no one at the terminal.
struct Unattended {
  // The header at record 50 is the first one that counts, so 15 March 2026 becomes the sale date
  // and 260315 part of the export names.
  explicit Unattended(const RankingData& d) {
    d.write(bench);
    writeDayFile(bench, 60, 50, "031526");
  }
  // Each call builds a new context on the bench's files and screen, but with this struct's own
  // keys, printer and log. A test can pass its own kit in place of the real sort to make sorting
  // fail.
  int run(const char* program, const SortKitCall& kit = callSortKit) {
    ProgramContext ctx{bench.paths(), bench.video(), keys, printer, bench.clock(), bench.processes(), log};
    return runInContext(ctx, [&](ProgramContext& c) { return StartRankingProgram(c, rankingSpec(program), kit); });
  }
  TestBench bench;
  NoKeys keys;
  CapturePrinter printer;
  std::ostringstream log;
};

TEST(UnattendedRanking, FailuresGoToStandardErrorWithANonZeroStatus) {
  {
    SCOPED_TRACE("a printer that fails");
    Unattended u(sixtyPlus(0));
    u.printer.failNext(1000);
    EXPECT_NE(u.run("VP3KLVA"), 0);
    EXPECT_NE(u.log.str().find("Verifique el impresor..."), std::string::npos) << u.log.str();
    EXPECT_EQ(csvLines(u.bench.readFile("A260315.CSV")).size(), 7u + 60 + 2);  // the export is in place
  }
  {
    SCOPED_TRACE("a sort that fails");
    Unattended u(sixtyPlus(0));
    EXPECT_EQ(u.run("VM7KLVX", [](std::string_view, const Paths&) { return SortResult{4, 0}; }), 1);
    EXPECT_EQ(u.log.str(), "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERFIFIQUE QUE HAYA ESPACIO SUFICIENTE 4\n");
    EXPECT_EQ(u.printer.bytes(), "");
  }
  {
    // A damaged cell of a PLU the ranking takes, in its units or its amount,
    // on the day or earlier in the year: the data-error line, no printout.
    const DayCell damaged[] = {{3, 15, std::nanf(""), 10}, {3, 15, 5, INFINITY}, {1, 2, -INFINITY, 4}};
    for (const DayCell& cell : damaged) {
      SCOPED_TRACE("a cell that is not a number");
      RankingData d = sixtyPlus(0);
      d.plus[40].days.push_back(cell);
      Unattended u(d);
      EXPECT_EQ(u.run("VP3KLVA"), 1);
      EXPECT_NE(u.log.str().find("Error en los datos  5 "), std::string::npos) << u.log.str();
      EXPECT_EQ(u.printer.bytes(), "");
    }
    // A waiter card's too.
    RankingData d;
    d.waiters = {{"0001", "", "A", {{3, 15, 1, 50}}}, {"0004", "", "D", {{3, 15, 2, std::nanf("")}}}};
    Unattended u(d);
    EXPECT_EQ(u.run("VM7KLVX"), 1);
    EXPECT_NE(u.log.str().find("Error en los datos  5 "), std::string::npos) << u.log.str();
  }
  {
    SCOPED_TRACE("no sale date");
    Unattended u(sixtyPlus(0));
    writeDayFile(u.bench, 60, 30, "031526");  // its only check header before record 50
    EXPECT_EQ(u.run("VP3KLVB"), 1);
    EXPECT_EQ(u.log.str(), "VP3KLVB: no hay fecha de venta en ORDER1.QUE\n");
    EXPECT_FALSE(std::filesystem::exists(u.bench.data("B260315.CSV")));
  }
}

// The day close as the POS starts it, with the real report programs: all four
// reports run and print in order.
TEST(UnattendedRanking, DayCloseRunsTheFourReports) {
  const std::filesystem::path bin = std::filesystem::path(KLV_BIN_DIR) / "INTKLV";
  for (const char* p : {"INTKLV", "VT1KLVX", "VM7KLVX", "VP3KLVA", "VP3KLVB"})
    if (!std::filesystem::exists(std::filesystem::path(KLV_BIN_DIR) / p)) GTEST_SKIP() << p << " not built";
  TestBench b;
  RankingData d;
  d.write(b);
  Record p = fixture::readRecord(b.data(ParametersRecord::kFile), 1, ParametersRecord::kLength);
  p.set(ParametersRecord::batchReportFlags, "1111");
  fixture::writeRecord(b.data(ParametersRecord::kFile), 1, p);
  // 15 March: a waiter sells a food and a drink PLU; the day file's check
  // headers are numbered past 50.
  fixture::DayFileBuilder day("031526", "031526");
  // Thirty rounds of three records make the 90 that INTKLV reports below, enough to have check
  // headers after record 50.
  for (int i = 0; i < 30; ++i) {
    day.check({.waiter = "0001", .checkValue = "100.00", .saleDate = "031526"});
    day.item({.waiter = "0001", .plu = "11001", .quantity = "2", .amount = "60"});
    day.item({.waiter = "0001", .plu = "21001", .quantity = "1", .amount = "40"});
  }
  day.write(b.data("ORDER1.QUE"));
  const std::filesystem::path printer = b.paths().driveC / "printer";
  // Input from /dev/null leaves the program without a terminal. Standard output is dropped,
  // standard error goes to a file of its own, and the reports are read from the file named in
  // KLV_PRINTER.
  const std::string cmd = "cd '" + b.paths().data.string() + "' && KLV_DRIVE_C='" + b.paths().driveC.string() +
                          "' KLV_PRINTER='" + printer.string() + "' '" + bin.string() + "' </dev/null >/dev/null 2>'" +
                          (b.paths().driveC / "err").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(b.readDriveC("err"), "INTKLV: venta 15-Mar-2026, 90 registros leídos\n");  // the day close's one line
  const DecodedPrint out = decodePrint(readHostFile(printer));
  std::vector<std::string> titles;
  // The titles are collected in printing order, so the comparison below checks the sequence of the
  // reports as well as their presence.
  for (const std::string& l : out.lines) {
    for (const char* t : {"ANALISIS ANUAL", "VENTAS POR MESERO"})
      if (l.find(t) != std::string::npos) titles.push_back(t);
    for (const char* t : {"ALIMENTOS", "BEBIDAS"})
      if (l.find(t) != std::string::npos) titles.push_back(t);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"ANALISIS ANUAL", "VENTAS POR MESERO", "ANALISIS ANUAL", "ALIMENTOS",
                                              "ANALISIS ANUAL", "BEBIDAS"}));
  EXPECT_EQ(out.lines.size(), 4 * 66u);
  for (const char* csv : {"VT0001.CSV", "M260315.CSV", "A260315.CSV", "B260315.CSV"})
    EXPECT_TRUE(std::filesystem::exists(b.data(csv))) << csv;
}

}  // namespace
}  // namespace klv::test
