// The engine's parts on their own: export numbers and lines, work-index
// records, the summary rows at their edges, the start-up table and the browse.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/report_fixture.h"
#include "platform/text.h"
#include "reports/engine/flows/flow.h"
#include "reports/engine/model/export.h"
#include "reports/engine/model/workindex.h"
#include "reports/engine/views/grid.h"
#include "reports/engine/views/summary.h"
#include "shared/programs.h"

namespace klv::test {
namespace {

// Checks the stages a report's figures pass through, each without running a whole program. Numbers
// become export text and then quoted lines, which reach their file name only when the bench's
// files are closed. Month totals become summary rows, the rows go into a work index, and the index
// in turn feeds the annual figures and the browse grid. An index is rebuilt before its first
// write, and its records are numbered from 1. The browse runs on scripted keys, so each script has
// to end with a key that leaves it.
TEST(ExportNumber, PlainDecimalInThePrecisionWritten) {
  struct Case {
    double v;
    const char* text;
  } doubles[] = {{0, "0"},          {150, "150"},         {-20, "-20"},
                 {0.01, "0.01"},    {-0.5, "-0.5"},       {33.87333333333333, "33.87333333333333"},
                 {1e-5, "0.00001"}, {1e20, "100000000000000000000"}, {1234567.5, "1234567.5"},
                 // Sixteen digits would read back as a neighbouring double.
                 {-375.05827505827506, "-375.05827505827506"}, {0.1 + 0.2, "0.30000000000000004"},
                 {999999999999999, "999999999999999"}, {-1e15, "-1000000000000000"},
                 {123456789012345678.0, "123456789012345680"}};
  for (const auto& c : doubles) EXPECT_EQ(exportNumber(c.v), c.text) << c.v;
  // Every double reads back as itself: averages and shares of odd sums.
  for (int a = 1; a <= 400; ++a) {
    const double v = -375.05827505827506 * a / 7.0 + 1.0 / (a + 2);
    EXPECT_EQ(std::strtod(exportNumber(v).c_str(), nullptr), v) << exportNumber(v);
  }
  // The float overload writes seven significant digits: 10/3 gives 3.333333. Passed as a double,
  // 0.1f would show the digits of its binary error.
  EXPECT_EQ(exportNumber(0.1f), "0.1");
  EXPECT_EQ(exportNumber(10.0f / 3.0f), "3.333333");
  EXPECT_EQ(exportNumber(-25.0f), "-25");
  // Whole singles keep every digit: a month of 12,345,678 units is not 12345680.
  struct SingleCase {
    float v;
    const char* text;
  } singles[] = {{9999999.0f, "9999999"},   {12345678.0f, "12345678"}, {-16777215.0f, "-16777215"},
                 {16777216.0f, "16777216"}, {1e10f, "10000000000"},    {1234567.5f, "1234568"}};
  // Only whole singles are exempt from the seven digits: 1234567.5f has a fraction and becomes
  // 1234568, while 12345678.0f keeps all eight digits.
  for (const auto& c : singles) EXPECT_EQ(exportNumber(c.v), c.text) << c.v;
}

TEST(ExportFile, ItemsQuotesAndLineEnds) {
  TestBench bench;
  ExportFile f;
  f.create(bench.ctx().files, "T.CSV");
  // A quote inside a text is doubled, an empty text is still written as a pair of quotes, and a
  // whole single has no decimal point.
  f.line({ExportItem::str("A \"B\""), ExportItem::str(""), ExportItem::num(1.5), ExportItem::numSingle(2.0f)});
  // Nothing shows under the name until the program closes its files.
  EXPECT_FALSE(std::filesystem::exists(bench.data("T.CSV")));
  bench.ctx().files.closeAll();
  EXPECT_EQ(bench.readFile("T.CSV"), "\"A \"\"B\"\"\",\"\",1.5,2\r\n");
}

// A long export laid out item by item, over several blocks and with items
// that are not the common case (quotes, fractions, numbers too large to be
// whole digits), gives the bytes of the same items line by line.
TEST(ExportFile, LongExportLaidOutInBlocksAsLineByLine) {
  TestBench bench;
  ExportFile byLines, inBlocks;
  byLines.create(bench.ctx().files, "L.CSV");
  inBlocks.create(bench.ctx().files, "B.CSV");
  ExportLines lines(inBlocks);
  const std::string longName(300, 'x');
  for (int i = 0; i < 20000; ++i) {
    const std::string name = i % 97 == 0 ? "EL \"" + std::to_string(i) + "\"" : i % 5000 == 1 ? longName : "PLU " + std::to_string(i);
    // Three kinds of amount take turns: i = 3 gives the fraction 3.75, i = 7 gives 1e20, and i = 1
    // gives the whole number -1.
    const double amount = i % 3 == 0 ? i * 1.25 : i % 7 == 0 ? 1e20 + i : -static_cast<double>(i);
    byLines.line({ExportItem::num(i), ExportItem::str(name), ExportItem::str(""), ExportItem::num(amount)});
    lines.number(i);
    lines.text(name);
    lines.text("");
    lines.number(amount);
    lines.endLine();
  }
  // Whatever is still held in the last, partly filled block has to reach the file before
  // closeAll() puts it in place.
  lines.flush();
  bench.ctx().files.closeAll();
  const std::string want = bench.readFile("L.CSV");
  // Without more than two blocks of text no block edge would be crossed and the comparison would
  // prove little.
  ASSERT_GT(want.size(), 2 * ExportLines::kBlockBytes);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts, as EXPECT_EQ
  // would.
  EXPECT_TRUE(bench.readFile("B.CSV") == want);
}

TEST(ExportFile, FailedRunLeavesThePreviousFile) {
  TestBench bench;
  bench.writeFile("T.CSV", "previous\r\n");
  ExportFile f;
  f.create(bench.ctx().files, "T.CSV");
  f.line({ExportItem::str("partial")});
  // Creating the export and writing a line must not touch the file already under that name;
  // abandoning drops the new text and leaves the old.
  bench.ctx().files.abandonAll();
  EXPECT_EQ(bench.readFile("T.CSV"), "previous\r\n");
}

TEST(WorkIndex, RecordLayoutsAndRebuild) {
  TestBench bench;
  Files& files = bench.ctx().files;
  struct Case {
    WorkIndexForm form;
    // A record is a three-character label and twelve month values: 3 + 12 x 8 = 99 for doubles, 3
    // + 12 x 4 = 51 for singles, 3 + 12 x 2 = 27 for integers.
    std::size_t length;
  } cases[] = {{kE01Index, 99}, {kE02Index, 51}, {kE03Index, 27}, {kE06Index, 99}};
  for (const auto& c : cases) {
    WorkIndex index(c.form);
    index.rebuild(files);
    std::array<double, 12> v{};
    v[0] = 3.333333333;
    v[11] = -25.5;
    index.write(files, 2, "PRM", v);
    // substr(2) cuts the drive letter and colon off the DOS name, because readDriveC() takes a
    // name within the bench's drive C directory.
    const std::string bytes = bench.readDriveC(std::string(c.form.dosName).substr(2));
    // Writing record 2 of an empty index makes the file two records long, so the label checked
    // below starts one whole record in.
    ASSERT_EQ(bytes.size(), 2 * c.length) << c.form.dosName;
    EXPECT_EQ(bytes.substr(c.length, 3), "PRM");
    const WorkIndexRow row = index.read(2);
    EXPECT_EQ(row.rowLabel, "PRM");
    if (c.form.value == IndexValue::Int16) {
      EXPECT_EQ(row.monthValues[0], 3);
      EXPECT_EQ(row.monthValues[11], -26);  // half to even
      // The low byte of the integer comes first, directly after the label.
      EXPECT_EQ(static_cast<unsigned char>(bytes[c.length + 3]), 3);
    } else if (c.form.value == IndexValue::Single) {
      // The value read back is the nearest single, so the expected one has to be narrowed in the
      // same way.
      EXPECT_EQ(row.monthValues[0], static_cast<float>(3.333333333));
    } else {
      EXPECT_EQ(row.monthValues[0], 3.333333333);
      Record r(std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(c.length), bytes.end()));
      EXPECT_EQ(r.dbl(3 + 8 * 11), -25.5);  // month 12 at byte 92
    }
    // The next run starts from an empty index.
    index.rebuild(files);
    EXPECT_EQ(bench.readDriveC(std::string(c.form.dosName).substr(2)).size(), 0u);
  }
}

TEST(WorkIndex, IntegerOverflowIsARunTimeError) {
  TestBench bench;
  WorkIndex index(kE03Index);
  index.rebuild(bench.ctx().files);
  std::array<double, 12> v{};
  // 32767 is the largest 16-bit value, so this is the first one that does not fit. It must raise
  // the error and not wrap round to -32768.
  v[0] = 32768;
  try {
    index.write(bench.ctx().files, 32, "TOT", v);
    FAIL() << "no overflow";
  } catch (const DosError& e) {
    EXPECT_EQ(e.code, dos::Overflow);
  }
}

TEST(Summary, VariationEdges) {
  MonthSeries<double> avg{};
  // A change needs a non-zero average in both months. Without that rule March would show -100 and
  // April would divide by zero.
  avg = {10, 20, 0, 5, 4, 3, 0, 0, 1, 1, 0, 2};
  const MonthSeries<double> v = MonthVariation(avg);
  EXPECT_EQ(v[0], 0);    // January is never compared
  EXPECT_EQ(v[1], 100);  // 10 -> 20
  EXPECT_EQ(v[2], 0);    // a month without sales
  EXPECT_EQ(v[3], 0);    // the month after it
  EXPECT_EQ(v[4], -20);  // 5 -> 4
  EXPECT_EQ(v[9], 0);    // 1 -> 1
  EXPECT_EQ(v[11], 0);
}

TEST(Summary, AmountRowsGrossAndNetEdges) {
  ReportArrays a;
  a.clear(41);
  // January: sales 100, courtesy 10, tax 8 on 2 days; February: courtesies
  // only; March: a total that rounds to 0.
  a.monthTotal[0] = 100;
  a.monthCourtesy[0] = 10;
  a.monthTax[0] = 8;
  a.monthDaysWithSale[0] = 2;
  a.monthCourtesy[1] = 20;
  a.monthTotal[2] = 0.004;
  a.monthDaysWithSale[2] = 1;

  // The summary is written into the arrays it is given, so each mode works on its own copy of the
  // same month figures.
  ReportArrays net = a;
  ReportParameters netMode;
  netMode.grossNetFlag = "0";
  // In net mode the rate does not set January's IVA: 16 % of 100 would be 16, but the row shows
  // the 8 gathered from the days.
  netMode.taxRate = 16;
  ComputeAmountSummary41(net, netMode, true);
  EXPECT_EQ(net.cell(33, 1), 100);  // VNE = TOT
  EXPECT_EQ(net.cell(34, 1), 8);    // IVA = accumulated tax
  EXPECT_EQ(net.cell(35, 1), 108);  // VNI = TOT + IVA
  EXPECT_EQ(net.cell(37, 1), 118);  // VBR = VNI + CYD
  // The divisor is the two days with sales: 118 / 2 = 59. February has no such day, and its
  // average stays 0.
  EXPECT_EQ(net.cell(39, 1), 59);   // PRM of the gross sales
  EXPECT_EQ(net.cell(37, 2), 20);   // courtesies only: VBR = CYD
  EXPECT_EQ(net.cell(41, 2), 100);  //   and %CD 100
  EXPECT_EQ(net.cell(39, 2), 0);
  EXPECT_EQ(net.cell(32, 3), 0);  // rounds to 0: TOT not set
  ReportArrays unrounded = a;
  ComputeAmountSummary41(unrounded, netMode, false);
  EXPECT_EQ(unrounded.cell(32, 3), 0.004);

  ReportArrays gross = a;
  ReportParameters grossMode;
  grossMode.grossNetFlag = "1";
  grossMode.taxRate = 0;
  ComputeAmountSummary41(gross, grossMode, true);
  EXPECT_EQ(gross.cell(33, 1), 90);   // VNE = TOT - CYD with no VAT
  EXPECT_EQ(gross.cell(34, 1), 0);    // IVA 0
  EXPECT_EQ(gross.cell(35, 1), 90);   // VNI = VNE
  EXPECT_EQ(gross.cell(37, 1), 100);  // VBR = TOT
  // The courtesy share is taken of the gross sales: 10 / 100 is 10 %.
  EXPECT_EQ(gross.cell(41, 1), 10);
  EXPECT_EQ(gross.cell(37, 2), 0);  // courtesies only: VBR 0, %CD 0
  EXPECT_EQ(gross.cell(41, 2), 0);

  grossMode.taxRate = 25;
  ReportArrays vat = a;
  ComputeAmountSummary41(vat, grossMode, true);
  // In gross mode the tax is inside the amount: 100 - 10 = 90 is divided by 1 + 25/100, and IVA is
  // the rest, 90 - 72 = 18.
  EXPECT_EQ(vat.cell(33, 1), 72);  // 90 / 1.25
  EXPECT_EQ(vat.cell(34, 1), 18);

  // A rate of -100 makes the divisor 1 + rate/100 zero; the amount is then kept whole and IVA is
  // 0.
  grossMode.taxRate = -100;  // no division by zero
  ReportArrays broken = a;
  ComputeAmountSummary41(broken, grossMode, true);
  EXPECT_EQ(broken.cell(33, 1), 90);
  EXPECT_EQ(broken.cell(34, 1), 0);
}

TEST(Summary, OneMeasureRowsAndAnnualFigures) {
  TestBench bench;
  ReportArrays a;
  a.clear(35);
  a.monthTotal = {10, 0, 9, 12, 0, 0, 0, 0, 0, 0, 0, 0};
  a.monthDaysWithSale = {3, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0};
  ComputeOneMeasureSummary35(a);
  EXPECT_NEAR(a.cell(34, 1), 3.3333333333, 1e-9);
  EXPECT_EQ(a.cell(35, 3), 0);  // after a month without days
  // Row 34 holds the daily averages, 9 / 3 = 3 for March and 12 / 3 = 4 for April, so row 35 shows
  // a rise of one third.
  EXPECT_NEAR(a.cell(35, 4), 33.333333333, 1e-6);
  WorkIndex index(kE02Index);
  index.rebuild(bench.ctx().files);
  // Index records count from 1 and matrix rows from 0, hence r - 1. The annual figures are read
  // from these records, so they must be written first.
  for (int r = 32; r <= 35; ++r) index.write(bench.ctx().files, r, SummaryRowLabel(SummaryLayout::Rows35, r), a.annualMatrix[r - 1]);
  const AnnualOneMeasure y = ComputeAnnualOneMeasure(index);
  EXPECT_EQ(y.total, 31);
  EXPECT_EQ(y.days, 9);
  EXPECT_NEAR(y.average, 31.0 / 9, 1e-12);  // not a mean of the monthly averages
  EXPECT_STREQ(SummaryExportLabel(SummaryLayout::Rows35, 35), "%VAR/MES");
  // A row number means nothing without its layout: the daily average is row 32 here but row 34 in
  // the 35-row layout.
  EXPECT_STREQ(SummaryRowLabel(SummaryLayout::Rows34, 32), "PRM");
}

TEST(StartTable, FamiliesAndOptions) {
  struct Case {
    const char* program;
    int option;
    int rows;  // 0: no report entry yet
    StartFamily family;
  } cases[] = {{"VT1KLV", 1, 41, StartFamily::Amount},   {"VL1KLV", 8, 41, StartFamily::Amount},
               {"CT1KLV", 38, 35, StartFamily::Amount},  {"CL1KLV", 40, 35, StartFamily::Amount},
               {"VM3KLV", 26, 0, StartFamily::Waiter},   {"CP2KLV", 49, 0, StartFamily::Plu},
               {"VL7KLV", 14, 34, StartFamily::Averages}, {"CS2KLV", 43, 35, StartFamily::UnitsCounts},
               {"VT1KLVX", 0, 41, StartFamily::NoOption}};
  for (const auto& c : cases) {
    const ProgramEntry* e = findProgram(c.program);
    ASSERT_NE(e, nullptr) << c.program;
    EXPECT_EQ(e->optionNumber, c.option) << c.program;
    const ReportSpec* s = findReportSpec(c.program);
    // A program can be in the registry with its option while its report is not checked; for those
    // rows only the lookup and the option number count.
    if (c.rows == 0) continue;
    ASSERT_NE(s, nullptr) << c.program;
    EXPECT_EQ(layoutRows(s->layout), c.rows) << c.program;
    EXPECT_EQ(s->start.family, c.family) << c.program;
  }
  EXPECT_EQ(findReportSpec("MENKLV"), nullptr);
  // Options are unique.
  const auto all = ProgramRegistry();
  // Option 0 stands for no option, as with VT1KLVX, so it may occur more than once and is left out
  // of the comparison.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      if (all[i].optionNumber) {
        EXPECT_NE(all[i].optionNumber, all[j].optionNumber) << all[i].program;
      }
}

TEST(Grid, CellForms) {
  struct Case {
    GridForm form;
    int row;
    double v;
    const char* text;
  } cases[] = {{GridForm::Doubles41, 1, 0, "      "},        {GridForm::Doubles41, 1, 150.5, "   151"},
               {GridForm::Doubles41, 1, 999999, "999999"},   {GridForm::Doubles41, 1, 999999.5, " *****"},
               {GridForm::Doubles41, 39, -5, "    -5"},      {GridForm::Doubles41, 40, 12.34, "  12.3"},
               {GridForm::Doubles41, 41, 100, " 100.0"},     {GridForm::Doubles35, 35, -2.25, "  -2.3"},
               {GridForm::Doubles35, 34, 1e7, " *****"},      {GridForm::Singles, 35, 33.333, " 33.33"},
               {GridForm::Integers, 35, 33, " 33.00"},        {GridForm::Averages, 33, 12.5, "    13"}};
  // Cells are six characters wide and halves round away from zero: 150.5 shows 151 and -2.25 shows
  // -2.3. The width is judged after rounding, so 999999.5 becomes 1000000 and turns into stars
  // although 999999 fits. The form and the row together choose the decimals: row 35 has one in
  // Doubles35 but two in Singles and Integers.
  for (const auto& c : cases) EXPECT_EQ(GridCell(c.form, c.row, c.v), c.text) << c.row << " " << c.v;
}

// A work index of 41 rows whose label is the row number.
void writeNumberedIndex(TestBench& bench, WorkIndex& index, int rows) {
  index.rebuild(bench.ctx().files);
  for (int r = 1; r <= rows; ++r) {
    std::array<double, 12> v{};
    v[0] = r;
    // DayRowLabel() is used past row 31 as well, so the label on the screen tells which record a
    // line came from.
    index.write(bench.ctx().files, r, DayRowLabel(r), v);
  }
}

TEST(Browse, KeysMoveScrollAndLeave) {
  TestBench bench;
  WorkIndex index(kE01Index);
  writeNumberedIndex(bench, index, 41);
  BrowseFields b;
  int prints = 0, totals = 0, summaries = 0;
  BrowseViews views;
  // The callbacks change locals of this test by reference, so those must outlive RunBrowse().
  views.printout = [&] { ++prints; };
  views.annualTotals = [&] { ++totals; };
  views.monthlySummary = [&] {
    ++summaries;
    bench.ctx().screen.printAt(10, 30, "WINDOW");
    // The window has drawn over the grid; this flag makes the next moving key redraw the frame.
    b.gridHeaderPending = 1;
  };
  struct Step {
    Key key;
    int first, last, cursorRow;
  } steps[] = {
      {Key::ext(key::PgDn), 15, 28, 28}, {Key::ext(key::PgDn), 28, 41, 41}, {Key::ext(key::PgDn), 28, 41, 41},
      {Key::ext(key::Down), 28, 41, 41}, {Key::chr(key::Enter), 28, 41, 41}, {Key::ext(key::Up), 28, 41, 40},
      {Key::ext(key::PgUp), 14, 27, 14}, {Key::ext(key::Up), 13, 26, 13},   {Key::ext(key::PgUp), 1, 14, 1},
      {Key::ext(key::Up), 1, 14, 1},     {Key::chr(key::Enter), 1, 14, 2},  {Key::ext(key::Down), 1, 14, 3},
  };
  // Start: rows 1-14, the highlight on row 14.
  for (const auto& s : steps) bench.keys().push(s.key);
  // The 'x' must do nothing: the Down after it still moves the highlight from row 3 to row 4, and
  // 'c' then leaves.
  bench.keys().pushAll({Key::ext(key::F1), Key::ext(key::F9), Key::ext(key::F10), Key::chr('x'),
                        Key::ext(key::Down), Key::chr('c')});
  StartBrowseWindow(b, 41);
  // The grid starts on screen row 8, so its fourteenth line is screen row 8 + 13 = 21.
  EXPECT_EQ(b.cursorScreenRow, 21);
  RunBrowse(bench.ctx(), index, b, 41, GridForm::Doubles41, views);
  EXPECT_EQ(bench.keys().remaining(), 0u);
  EXPECT_EQ(prints, 1);
  EXPECT_EQ(totals, 1);
  EXPECT_EQ(summaries, 1);
  EXPECT_EQ(b.gridHeaderPending, 0);  // the Down after the window redrew the frame
  EXPECT_EQ(b.firstGridRow, 1);
  EXPECT_EQ(b.cursorRow, 4);
  EXPECT_EQ(bench.at(6, 3, 3), "Dia");

  // Step by step, from a fresh start each time the expected window is checked.
  for (std::size_t n = 1; n <= std::size(steps); ++n) {
    TestBench one;
    WorkIndex idx(kE01Index);
    writeNumberedIndex(one, idx, 41);
    BrowseFields bf;
    for (std::size_t i = 0; i < n; ++i) one.keys().push(steps[i].key);
    one.keys().push(Key::ext(key::End));
    // Empty views are enough here, because the steps hold moving keys only and never open a view.
    RunBrowse(one.ctx(), idx, bf, 41, GridForm::Doubles41, BrowseViews{});
    EXPECT_EQ(bf.firstGridRow, steps[n - 1].first) << n;
    EXPECT_EQ(bf.lastGridRow, steps[n - 1].last) << n;
    EXPECT_EQ(bf.cursorRow, steps[n - 1].cursorRow) << n;
    // The screen shows the window and the highlight.
    EXPECT_EQ(trimLeft(one.at(8, 3, 3)), std::to_string(steps[n - 1].first)) << n;
    EXPECT_EQ(one.attrAt(bf.cursorScreenRow, 3), makeAttr(15, 1)) << n;
    EXPECT_EQ(trimLeft(one.at(bf.cursorScreenRow, 3, 3)), std::to_string(steps[n - 1].cursorRow)) << n;
  }
}

TEST(Browse, WindowStaysUntilAMovingKey) {
  TestBench bench;
  WorkIndex index(kE01Index);
  writeNumberedIndex(bench, index, 35);
  BrowseFields b;
  BrowseViews views;
  views.monthlySummary = [&] {
    bench.ctx().screen.printAt(6, 3, "SUMMARY");
    b.gridHeaderPending = 1;
  };
  // Neither 'x' nor End moves the highlight, so nothing redraws the frame: the window's text stays
  // and the flag is still set on leaving.
  bench.keys().pushAll({Key::ext(key::F10), Key::chr('x'), Key::ext(key::End)});
  RunBrowse(bench.ctx(), index, b, 35, GridForm::Doubles35, views);
  EXPECT_EQ(bench.at(6, 3, 7), "SUMMARY");
  EXPECT_EQ(b.gridHeaderPending, 1);
}

TEST(Browse, KeyLine) {
  TestBench bench;
  ShowBrowseKeyLine(bench.ctx().screen);
  EXPECT_EQ(bench.row(24), "  \u2191 \u2193 PgDn PgUp=desplazarse  F1=imprimir  F9=anual  F10=anual  END C=cancelar   ");
  // Column 7 is the P of PgDn and column 68 the C beside END, both in the key colours; columns 11
  // and 1 are blanks in the colours of the line.
  EXPECT_EQ(bench.attrAt(24, 7), makeAttr(16, 15));
  EXPECT_EQ(bench.attrAt(24, 11), makeAttr(15, 7));
  EXPECT_EQ(bench.attrAt(24, 68), makeAttr(16, 15));
  EXPECT_EQ(bench.attrAt(24, 1), makeAttr(15, 7));
}

}  // namespace
}  // namespace klv::test
