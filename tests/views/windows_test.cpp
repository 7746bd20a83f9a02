// The annual totals (F9) and monthly summary (F10) windows over the grid,
// cell by cell, in their forms.
#include <gtest/gtest.h>

#include <map>

#include "platform/text.h"
#include "reports/engine/views/windows.h"
#include "views/views_fixture.h"

namespace klv::test {
namespace {

using Rows = std::vector<std::array<double, 12>>;
Rows zeros(int n) { return Rows(static_cast<std::size_t>(n), std::array<double, 12>{}); }

const char* const kMonths[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// The window's table: for every month row (9 to 20) and the year line (22),
// each column holds its expected text, or blanks.
struct Column {
  int column, width;
};
using Cells = std::map<std::pair<int, int>, std::string>;  // (row, column) -> text

void expectTable(const TestBench& b, const std::vector<Column>& columns, const Cells& cells) {
  for (int row = 9; row <= 22; ++row) {
    if (row == 21) continue;
    for (const Column& c : columns) {
      auto it = cells.find({row, c.column});
      const std::string want = it != cells.end() ? it->second : std::string(static_cast<std::size_t>(c.width), ' ');
      EXPECT_EQ(b.at(row, c.column, c.width), want) << "row " << row << " column " << c.column;
    }
  }
}

TEST(AnnualTotalsWindow, AmountReportYear) {
  TestBench bench;
  runReport(bench, "VT1KLV", false, {enter(), ext(key::F9), ext(key::End)});
  // TOT of the example year: 150, 0, 180, 101.62, 0 ..., 7; every month written.
  const char* values[] = {"       150", "         0", "       180", "       102", "         0", "         0",
                          "         0", "         0", "         0", "         0", "         0", "         7"};
  for (int m = 1; m <= 12; ++m) {
    const int row = m <= 6 ? 10 + m : 4 + m;
    EXPECT_EQ(bench.at(row, m <= 6 ? 25 : 42, 3), kMonths[m - 1]);
    EXPECT_EQ(bench.at(row, m <= 6 ? 29 : 46, 10), values[m - 1]) << m;
    EXPECT_EQ(bench.attrAt(row, m <= 6 ? 25 : 42), makeAttr(0, 7));
    EXPECT_EQ(bench.attrAt(row, m <= 6 ? 38 : 55), makeAttr(15, 7));
  }
  // The caption and the year figure, the sum of the values as read (438.62).
  EXPECT_EQ(bench.at(18, 29, 27), "VENTA ANUAL  Tot        439");
  EXPECT_EQ(bench.attrAt(18, 29), makeAttr(0, 7));
  EXPECT_EQ(bench.attrAt(18, 55), makeAttr(15, 7));
  // The boxes: raised over rows 9 to 19 and columns 24 to 57.
  EXPECT_EQ(bench.at(9, 24, 1), "\xDA");
  EXPECT_EQ(bench.at(19, 57, 1), "\xD9");
  EXPECT_EQ(bench.at(10, 28, 1), "\xDA");
  EXPECT_EQ(bench.at(17, 57, 1), "\xB3");
}

TEST(MonthlySummaryWindow, AmountReportYearCellByCell) {
  TestBench bench;
  runReport(bench, "VT1KLV", false, {enter(), ext(key::F10), ext(key::End)});
  EXPECT_EQ(bench.at(7, 4, 73), cp("Mes  VtaNeta      Iva  Vta+Iva Cortesía VtaBruta Dia  VtaProm  Vmes %Cort"));
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(bench.at(8 + m, 4, 3), kMonths[m - 1]);
  EXPECT_EQ(bench.at(22, 4, 3), "Tot");
  const std::vector<Column> columns = {{8, 8}, {17, 8}, {26, 8}, {35, 8}, {44, 8},
                                       {53, 3}, {57, 8}, {66, 5}, {72, 5}};
  const Cells cells = {
      // January: net 150, VAT 16, courtesies 15.
      {{9, 8}, "     150"}, {{9, 17}, "      16"}, {{9, 26}, "     166"}, {{9, 35}, "      15"},
      {{9, 44}, "     181"}, {{9, 53}, "  1"}, {{9, 57}, "     181"}, {{9, 72}, "  8.3"},
      // February: courtesies only.
      {{10, 35}, "      20"}, {{10, 44}, "      20"}, {{10, 72}, "100.0"},
      {{11, 8}, "     180"}, {{11, 17}, "      32"}, {{11, 26}, "     212"}, {{11, 44}, "     212"},
      {{11, 53}, "  2"}, {{11, 57}, "     106"},
      {{12, 8}, "     102"}, {{12, 26}, "     102"}, {{12, 44}, "     102"}, {{12, 53}, "  3"},
      {{12, 57}, "      34"}, {{12, 66}, "-68.0"},
      {{20, 8}, "       7"}, {{20, 26}, "       7"}, {{20, 44}, "       7"}, {{20, 53}, "  1"}, {{20, 57}, "       7"},
      // The year: sums of VNE to VBR and DIA, VBR / DIA, CYD x 100 / VBR; nothing under %VM.
      {{22, 8}, "     439"}, {{22, 17}, "      48"}, {{22, 26}, "     487"}, {{22, 35}, "      35"},
      {{22, 44}, "     522"}, {{22, 53}, "  7"}, {{22, 57}, "      75"}, {{22, 72}, "  6.7"},
  };
  expectTable(bench, columns, cells);
  EXPECT_EQ(bench.attrAt(12, 66), makeAttr(4, 7));  // a negative %VM in red
  EXPECT_EQ(bench.attrAt(10, 72), makeAttr(15, 7));
  EXPECT_EQ(bench.attrAt(9, 4), makeAttr(0, 7));
  EXPECT_EQ(bench.at(6, 3, 1), "\xDA");   // raised box rows 6 to 23, columns 3 to 78
  EXPECT_EQ(bench.at(23, 78, 1), "\xD9");
}

TEST(MonthlySummaryWindow, NextRepaintRedrawsTheGridFrame) {
  TestBench bench;
  runReport(bench, "VT1KLV", false, {enter(), ext(key::F10), ext(key::Up), ext(key::End)});
  EXPECT_EQ(bench.at(6, 3, 76), "Dia    Ene   Feb   Mar   Abr   May   Jun   Jul   Ago   Sep   Oct   Nov   Dic");
  EXPECT_EQ(bench.at(23, 2, 78), std::string(78, '\xC4'));
  EXPECT_EQ(bench.at(22, 4, 3), "\xC4\xC4\xC4");  // the frame's bottom edge covers "Tot"
}

// A report whose windows take the forms given, over a work index written here.
void showWith(TestBench& bench, const char* startProgram, WorkIndexForm index, SummaryLayout layout,
              const AnnualTotalsView& totals, const MonthlySummaryView& summary, const Rows& rows, bool gross,
              bool f9, const std::function<void(ReportProgram&)>& before = nullptr) {
  ReportSpec spec = reportSpec("VT1KLV");
  spec.workIndex = index;
  spec.layout = layout;
  spec.annualTotals = totals;
  spec.monthlySummary = summary;
  writeParameters(bench.ctx(), gross, 16.0f);
  withWorkIndex(bench, spec, startProgram, rows, [&](ReportProgram& p) {
    if (before) before(p);
    if (f9) {
      ShowAnnualTotals(p);
    } else {
      ShowMonthlySummary(p);
      EXPECT_EQ(p.browse.gridHeaderPending, 1);
    }
  });
}

TEST(MonthlySummaryWindow, FormsOf35Rows) {
  // January: TOT 1234.004, DIA 3, PRM 411.33, %VM 0; February: TOT 0.004 (below
  // half a cent), %VM -12.5; March: TOT above the field, DIA above 99,999,999,
  // %VM above 999.9 after a negative one (the asterisks keep the red);
  // April: %VM 1000 after a positive one.
  Rows rows = zeros(35);
  rows[31] = {1234.004, 0.004, 123456789, 5};
  rows[32] = {3, 0, 100000000, 1};
  rows[33] = {411.33, 0, 7, 5};
  rows[34] = {0, -12.5, 1000, 1000};
  rows[34][4] = 50;  // May: positive
  rows[31][4] = 10;
  rows[32][4] = 1;
  const std::vector<Column> columns = {{29, 8}, {38, 3}, {42, 8}, {51, 5}};
  struct Case {
    const char* name;
    MonthlySummaryView view;
    bool gross;
    const char* heading;
    Cells cells;
  } cases[] = {
      {"gross or net, rounded", {MonthlySummaryForm::GrossOrNet, "", "***"}, true,
       "Mes  VtaBrut Dia   Promed  Vmes",
       {{{9, 29}, "    1234"}, {{9, 38}, "  3"}, {{9, 42}, "     411"},
        {{10, 51}, "-12.5"},
        {{11, 29}, "********"}, {{11, 38}, "***"}, {{11, 42}, "       7"}, {{11, 51}, "*****"},
        {{12, 29}, "       5"}, {{12, 38}, "  1"}, {{12, 42}, "       5"}, {{12, 51}, "*****"},
        {{13, 29}, "      10"}, {{13, 38}, "  1"}, {{13, 51}, " 50.0"},
        // The year line sums the rounded cells; a sum too wide for its column
        // shows the column's overflow text and leaves the next figure alone.
        {{22, 29}, "********"}, {{22, 38}, "***"}, {{22, 42}, "       1"}}},
      {"net heading", {MonthlySummaryForm::GrossOrNet, "", "***"}, false, "Mes  VtaNeta Dia   Promed  Vmes", {}},
      {"unrounded", {MonthlySummaryForm::Unrounded, "Mes Cancelac Dia   Promed  Vmes", " **"}, false,
       "Mes Cancelac Dia   Promed  Vmes",
       {{{9, 29}, "    1234"}, {{9, 38}, "  3"}, {{9, 42}, "     411"},
        {{10, 29}, "       0"}, {{10, 51}, "-12.5"},
        {{11, 29}, "********"}, {{11, 38}, " **"}, {{11, 42}, "       7"}, {{11, 51}, "*****"},
        {{12, 29}, "       5"}, {{12, 38}, "  1"}, {{12, 42}, "       5"}, {{12, 51}, "*****"},
        {{13, 29}, "      10"}, {{13, 38}, "  1"}, {{13, 51}, " 50.0"},
        {{22, 29}, "********"}, {{22, 38}, " **"}, {{22, 42}, "       1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBench bench;
    showWith(bench, "VT1KLV", kE01Index, SummaryLayout::Rows35, {}, c.view, rows, c.gross, false);
    EXPECT_EQ(bench.at(7, 25, 31), c.heading);
    EXPECT_EQ(bench.at(22, 25, 3), "Tot");
    if (c.cells.empty()) continue;
    expectTable(bench, columns, c.cells);
    EXPECT_EQ(bench.attrAt(10, 51), makeAttr(4, 7));   // negative
    EXPECT_EQ(bench.attrAt(11, 51), makeAttr(4, 7));   // asterisks keep the last colour
    EXPECT_EQ(bench.attrAt(12, 51), makeAttr(4, 7));   // still: no %VM written between
    EXPECT_EQ(bench.attrAt(13, 51), makeAttr(15, 7));  // positive
    EXPECT_EQ(bench.attrAt(22, 29), makeAttr(15, 7));
  }
}

TEST(MonthlySummaryWindow, IntegerAndSingleIndexes) {
  Rows rows = zeros(35);
  rows[31][0] = 30000;
  rows[32][0] = 2;
  rows[33][0] = 15000;
  rows[34][1] = 2.5;
  rows[34][2] = 0.45;  // the single 0.449999988 as a double: 0.4
  for (WorkIndexForm index : {kE03Index, kE02Index}) {
    TestBench bench;
    showWith(bench, index.value == IndexValue::Int16 ? "VT3KLV" : "VT2KLV", index, SummaryLayout::Rows35, {},
             {MonthlySummaryForm::Integers, "Mes  Cuentas Dia   Promed  Vmes", " **"}, rows, false, false);
    EXPECT_EQ(bench.at(9, 29, 21), "   30000   2    15000");
    // As stored: the 16-bit index holds 2.5 as 2 (to even), the single 2.5.
    EXPECT_EQ(bench.at(10, 51, 5), index.value == IndexValue::Int16 ? "  2.0" : "  2.5");
    EXPECT_EQ(bench.at(11, 51, 5), index.value == IndexValue::Int16 ? "     " : "  0.4");
  }
}

TEST(AnnualTotalsWindow, SingleIndexShowsItsValuesAsDoubles) {
  // The single just below 2.5 is 2.4999997615814209 as a double: 2, not 3.
  Rows rows = zeros(35);
  rows[31] = {2.4999998, 0, 1000000};
  TestBench bench;
  showWith(bench, "VT2KLV", kE02Index, SummaryLayout::Rows35, {AnnualTotalsForm::Totals, "UNIDADES ANUAL  Tot", 26},
           {}, rows, false, true);
  EXPECT_EQ(bench.at(11, 29, 10), "         2");
  EXPECT_EQ(bench.at(12, 29, 10), "         0");
  EXPECT_EQ(bench.at(13, 29, 10), " 1,000,000");
  EXPECT_EQ(bench.at(18, 26, 30), "UNIDADES ANUAL  Tot  1,000,002");
}

TEST(MonthlySummaryWindow, AveragesForm) {
  Rows rows = zeros(34);
  rows[31] = {150.255, 100000};  // PRM; February above the field
  rows[32] = {3, 1};
  rows[33] = {0, -4};
  TestBench bench;
  showWith(bench, "VT6KLV", kE06Index, SummaryLayout::Rows34, {},
           {MonthlySummaryForm::Averages, "Mes Cons/Cli Dia  Vmes", " **"}, rows, false, false,
           [](ReportProgram& p) {
             p.arrays.monthAmount = {300, 100};
             p.arrays.monthCount = {7, 0};
           });
  EXPECT_EQ(bench.at(7, 29, 22), "Mes Cons/Cli Dia  Vmes");
  EXPECT_EQ(bench.at(22, 29, 3), "Prm");
  expectTable(bench, {{33, 8}, {42, 3}, {46, 5}},
              {{{9, 33}, "  150.25"}, {{9, 42}, "  3"},
               {{10, 33}, "********"}, {{10, 42}, "  1"}, {{10, 46}, " -4.0"},
               {{22, 33}, "   57.14"}, {{22, 42}, "  4"}});
  EXPECT_EQ(bench.attrAt(10, 46), makeAttr(4, 7));
}

TEST(AnnualTotalsWindow, AveragesAndCaptions) {
  Rows rows = zeros(34);
  rows[31] = {12.5, 0, 1.005};
  TestBench bench;
  showWith(bench, "VT6KLV", kE06Index, SummaryLayout::Rows34,
           {AnnualTotalsForm::Averages, "CONS/CLI ANUAL  Prm", 26}, {}, rows, false, true, [](ReportProgram& p) {
             p.arrays.monthAmount = {300, 0, 20};
             p.arrays.monthCount = {0, 0, 0};  // no customers: the year figure is 0
           });
  EXPECT_EQ(bench.at(11, 29, 10), "     12.50");
  EXPECT_EQ(bench.at(12, 29, 10), "      0.00");
  EXPECT_EQ(bench.at(13, 29, 10), "      1.01");  // as stored, not rounded first
  EXPECT_EQ(bench.at(18, 26, 30), "CONS/CLI ANUAL  Prm       0.00");
}

}  // namespace
}  // namespace klv::test

namespace klv::test {
namespace {

// Values at, past and far past each picture of the windows: the cell's text,
// and every other cell of the screen as it is with a small value there, so a
// value too wide for its picture never reaches a neighbour or an edge. Every
// other cell of the window holds `fill`; the year figures, which follow the
// cell, are checked where a case says.
TEST(WindowCells, ValuesWiderThanTheirPictureKeepEveryOtherCell) {
  struct Field {
    int row, column, width;
  };
  struct Window {
    const char* program;
    WorkIndexForm index;
    SummaryLayout layout;
    AnnualTotalsView totals;
    MonthlySummaryView summary;
    int rows;
    std::vector<Field> year;
  };
  const Window f9{"VT1KLV", kE01Index, SummaryLayout::Rows35,
                  {AnnualTotalsForm::Totals, "VENTA ANUAL  Tot", 29}, {}, 35, {{18, 45, 11}}};
  const Window f9Averages{"VT6KLV", kE06Index, SummaryLayout::Rows34,
                          {AnnualTotalsForm::Averages, "CONS/CLI ANUAL  Prm", 26}, {}, 34, {{18, 46, 10}}};
  const Window f10{"VT1KLV", kE01Index, SummaryLayout::Rows35, {}, {MonthlySummaryForm::GrossOrNet, "", "***"},
                   35, {{22, 29, 8}, {22, 38, 3}, {22, 42, 8}}};
  const Window f10Rows41{"VT1KLV", kE01Index, SummaryLayout::Rows41, {}, {MonthlySummaryForm::Rows41, "", " **"}, 41,
                         {{22, 8, 8}, {22, 17, 8}, {22, 26, 8}, {22, 35, 8}, {22, 44, 8}, {22, 53, 3}, {22, 57, 8},
                          {22, 72, 5}}};
  const Window f10Averages{"VT6KLV", kE06Index, SummaryLayout::Rows34, {},
                           {MonthlySummaryForm::Averages, "Mes Cons/Cli Dia  Vmes", " **"}, 34,
                           {{22, 33, 8}, {22, 42, 3}}};
  struct Year {
    int row, column;
    const char* text;
  };
  struct Case {
    const Window* window;
    int record, month;
    double value;
    int row, column;
    const char* text;
    double fill = 1;
    std::vector<Year> year = {};
  } cases[] = {
      // F9: ten columns inside each inner box; the year figure up to the edge.
      {&f9, 32, 3, 99999999, 13, 29, "99,999,999"},
      {&f9, 32, 3, 100000000, 13, 29, "**********"},
      {&f9, 32, 9, 1e15, 13, 46, "**********"},
      {&f9, 32, 9, -9999999, 13, 46, "-9,999,999"},
      {&f9, 32, 9, -10000000, 13, 46, "**********"},
      {&f9, 32, 3, 9, 13, 29, "         9", 90909090, {{18, 45, "999,999,999"}}},
      {&f9, 32, 3, 10, 13, 29, "        10", 90909090, {{18, 45, "***********"}}},
      {&f9, 32, 3, 99999999, 13, 29, "99,999,999", 99999999, {{18, 45, "***********"}}},
      {&f9Averages, 32, 3, 1e7, 13, 29, "**********"},
      // F10, 35 rows: TOT, DIA, PRM and %VM (a variation below -99.9 included).
      {&f10, 32, 3, 99999977, 11, 29, "99999977", 1, {{22, 29, "99999988"}, {22, 38, " 12"}, {22, 42, " 8333332"}}},
      {&f10, 32, 3, 99999999, 11, 29, "99999999", 1, {{22, 29, "********"}}},
      {&f10, 32, 3, 100000000, 11, 29, "********", 1, {{22, 29, "********"}}},
      {&f10, 32, 3, -9999999, 11, 29, "-9999999", 1, {{22, 29, "-9999988"}}},
      {&f10, 32, 3, -10000000, 11, 29, "********", 1, {{22, 29, "-9999989"}}},
      {&f10, 33, 3, 999, 11, 38, "999", 1, {{22, 38, "***"}}},
      {&f10, 33, 3, -100, 11, 38, "***"},
      {&f10, 34, 3, -1e8, 11, 42, "********"},
      {&f10, 35, 3, 999.9, 11, 51, "999.9"},
      {&f10, 35, 3, 1000, 11, 51, "*****"},
      {&f10, 35, 3, -99.9, 11, 51, "-99.9"},
      {&f10, 35, 3, -99.96, 11, 51, "*****"},
      {&f10, 35, 3, -1e6, 11, 51, "*****"},
      // F10, 41 rows: the narrow days and percentage columns.
      {&f10Rows41, 33, 3, -10000000, 11, 8, "********"},
      {&f10Rows41, 38, 3, 99, 11, 53, " 99"},
      {&f10Rows41, 38, 3, 100, 11, 53, " **"},
      {&f10Rows41, 38, 3, -100, 11, 53, " **"},
      {&f10Rows41, 40, 3, -100, 11, 66, "*****"},
      {&f10Rows41, 41, 3, -100, 11, 72, "*****"},
      // F10, averages.
      {&f10Averages, 32, 3, 99999.99, 11, 33, "99999.99"},
      {&f10Averages, 32, 3, -10000, 11, 33, "********"},
      {&f10Averages, 34, 3, -100, 11, 46, "*****"},
  };
  for (const Case& c : cases) {
    const Window& w = *c.window;
    SCOPED_TRACE(std::string(w.program) + " record " + std::to_string(c.record) + " value " + std::to_string(c.value));
    auto show = [&](TestBench& bench, double value) {
      Rows rows = zeros(w.rows);
      for (int r = 32; r <= w.rows; ++r) rows[static_cast<std::size_t>(r - 1)].fill(c.fill);
      rows[static_cast<std::size_t>(c.record - 1)][static_cast<std::size_t>(c.month - 1)] = value;
      showWith(bench, w.program, w.index, w.layout, w.totals, w.summary, rows, false,
               w.totals.form != AnnualTotalsForm::None, [](ReportProgram& p) {
                 p.arrays.monthAmount.fill(1);
                 p.arrays.monthCount.fill(1);
               });
    };
    TestBench wide, small;
    show(wide, c.value);
    show(small, 1);
    const int width = static_cast<int>(std::string(c.text).size());
    EXPECT_EQ(wide.at(c.row, c.column, width), c.text);
    for (const Year& y : c.year)
      EXPECT_EQ(wide.at(y.row, y.column, static_cast<int>(std::string(y.text).size())), y.text);
    auto inField = [](const Field& f, int row, int column) {
      return row == f.row && column >= f.column && column < f.column + f.width;
    };
    std::string moved;  // the first cell outside the fields that differs
    for (int row = 1; row <= 25 && moved.empty(); ++row)
      for (int column = 1; column <= 80 && moved.empty(); ++column) {
        bool skip = inField({c.row, c.column, width}, row, column);
        for (const Field& y : w.year) skip = skip || inField(y, row, column);
        if (!skip && (wide.at(row, column, 1) != small.at(row, column, 1) ||
                      wide.attrAt(row, column) != small.attrAt(row, column)))
          moved = "row " + std::to_string(row) + " column " + std::to_string(column);
      }
    EXPECT_EQ(moved, "") << wide.screenText();
  }
}

// The F10 heading, the days' overflow text and whether the cells are rounded
// first, of every 35-row and averages report, as their members tables give
// them (net mode; the gross heading of the gross-or-net forms says
// "VtaBrut").
TEST(MonthlySummaryWindow, HeadingsOfEveryMember) {
  struct Member {
    const char* program;
    ProgramBuild build;
    const char* heading;
    const char* daysOverflow;
    bool rounded;
  };
  const char* amount = "Mes  VtaNeta Dia   Promed  Vmes";
  const char* units = "Mes Unidades Dia   Promed  Vmes";
  const char* checks = "Mes  Cuentas Dia   Promed  Vmes";
  const char* notes = "Mes    Notas Dia   Promed  Vmes";
  const char* customers = "Mes Clientes Dia   Promed  Vmes";
  const char* cancelled = "Mes Cancelac Dia   Promed  Vmes";
  const char* perCustomer = "Mes Cons/Cli Dia  Vmes";
  const char* perCheck = "Mes Cons/Cta Dia  Vmes";
  const ProgramBuild now = ProgramBuild::Current;
  const Member members[] = {
      {"VS1KLV", now, amount, "***", true},     {"VB1KLV", now, amount, "***", true},
      {"VC1KLV", now, amount, "***", true},     {"VP1KLV", now, amount, "***", true},
      {"VM1KLV", now, amount, "***", true},     {"VH1KLV", now, amount, "***", true},
      {"VB2KLV", now, units, "***", true},      {"VC2KLV", now, units, "***", true},
      {"VP2KLV", now, units, "***", true},      {"VM2KLV", now, units, "***", true},
      {"VH2KLV", now, units, "***", true},      {"CB2KLV", now, units, "***", true},
      {"CC2KLV", now, units, "***", true},      {"CP2KLV", now, units, "***", true},
      {"CM2KLV", now, units, "***", true},      {"VM4KLV", now, customers, "***", true},
      {"VH5KLV", now, customers, "***", true},  {"VM3KLV", now, checks, "***", true},
      {"VH3KLV", now, checks, "***", true},     {"VH4KLV", now, notes, "***", true},
      {"VT2KLV", now, units, " **", true},      {"VL2KLV", now, units, " **", true},
      {"VS2KLV", now, units, " **", true},      {"CT1KLV", now, cancelled, " **", false},
      {"CL1KLV", now, cancelled, " **", false}, {"CT2KLV", now, units, " **", false},
      {"CL2KLV", now, units, " **", false},     {"CS2KLV", now, units, " **", false},
      {"VT3KLV", now, checks, " **", false},    {"VL3KLV", now, checks, " **", false},
      {"VT4KLV", now, notes, " **", false},     {"VL4KLV", now, notes, " **", false},
      {"VT5KLV", now, customers, " **", false}, {"VL5KLV", now, customers, " **", false},
      {"VT6KLV", now, perCustomer, " **", true}, {"VL6KLV", now, perCustomer, " **", true},
      {"VT7KLV", now, perCheck, " **", true},   {"VL7KLV", now, perCheck, " **", true},
      {"VH6KLV", now, perCustomer, " **", true}, {"VM5KLV", now, perCustomer, " **", true},
      {"VH7KLV", now, perCheck, " **", true},   {"VM6KLV", now, perCheck, " **", true},
      // The cancellation form of the category, sub-category, PLU and waiter
      // amounts; the hour and super-category cancellations as stored.
      {"CC1KLV", now, cancelled, "***", true},  {"CB1KLV", now, cancelled, "***", true},
      {"CP1KLV", now, cancelled, "***", true},  {"CM1KLV", now, cancelled, "***", true},
      {"CH1KLV", now, cancelled, "***", false}, {"CH2KLV", now, units, "***", false},
      {"CS1KLV", now, cancelled, "***", false},
      {"VS1KLV", ProgramBuild::Older, "Mes  VtaNeta Dia  VtaProm  Vmes", "***", false},
      {"VC1KLV", ProgramBuild::Older, "Mes  VtaNeta Dia  VtaProm  Vmes", "***", false},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(std::string(m.program) + (m.build == ProgramBuild::Older ? " older" : ""));
    const MonthlySummaryView& v = reportSpec(m.program, m.build).monthlySummary;
    EXPECT_EQ(MonthlySummaryHeading(v, false), m.heading);
    EXPECT_EQ(std::string(v.daysOverflow), m.daysOverflow);
    const bool rounded = v.form == MonthlySummaryForm::GrossOrNet || v.form == MonthlySummaryForm::Rounded ||
                         v.form == MonthlySummaryForm::Averages;
    EXPECT_EQ(rounded, m.rounded);
  }
  // Every report with such a window is in the table.
  for (const ReportSpec& s : reportSpecs()) {
    const MonthlySummaryForm f = s.monthlySummary.form;
    if (f == MonthlySummaryForm::None || f == MonthlySummaryForm::Rows41) continue;
    bool listed = false;
    for (const Member& m : members) listed |= s.program == std::string_view(m.program) && s.build == m.build;
    EXPECT_TRUE(listed) << s.program;
  }
  EXPECT_EQ(MonthlySummaryHeading(reportSpec("VM1KLV").monthlySummary, true), "Mes  VtaBrut Dia   Promed  Vmes");
}

}  // namespace
}  // namespace klv::test
