// The super-category reports VS1KLV, VS2KLV and CS2KLV over hand-worked
// years: only the chosen super-category's cells of the nine locations count;
// the export file, the printout, the grid and the windows.
#include <gtest/gtest.h>

#include "supercategory/super_fixture.h"

namespace klv::test {
namespace {

// Super-category 3 by amount. The day's sum is rounded once: two cells of
// 0.003 make 0.01 (a sale), one of 0.004 makes none; a negative day counts.
// Cells of other super-categories must not enter.
DayTotalsBuilder amountYear() {
  DayTotalsBuilder b;
  // The arguments are month, day, location, super-category and amount. For 1 January locations 1
  // and 9 give 100.004 + 50 = 150.004, rounded to 150; the 999 belongs to super-category 2 and
  // stays out.
  b.sales(1, 1, 1, 3, 100.004).sales(1, 1, 9, 3, 50.0).sales(1, 1, 1, 2, 999.0);
  b.sales(1, 2, 1, 3, 0.003).sales(1, 2, 2, 3, 0.003);
  b.sales(1, 3, 1, 3, 0.004);
  b.sales(3, 5, 2, 3, 200.0).sales(3, 6, 5, 3, -20.0);
  b.sales(4, 1, 1, 3, 90.125);  // an exact eighth: 90.12
  b.sales(12, 31, 9, 3, 7.0).sales(12, 31, 9, 8, 5.0);
  return b;
}

// The amount year's cells: Jan 150.01 over 2 days, Mar 180 over 2, Apr
// 90.12, Dec 7; Apr's %VM (90.12 - 90) / 90 x 100.
const Cells kAmountCells = {
    {{1, 1}, "150"},    {{2, 1}, "0.01"},   {{5, 3}, "200"},  {{6, 3}, "-20"},
    {{1, 4}, "90.12"},  {{31, 12}, "7"},    {{32, 1}, "150.01"}, {{32, 3}, "180"},
    {{32, 4}, "90.12"}, {{32, 12}, "7"},    {{33, 1}, "2"},   {{33, 3}, "2"},
    {{33, 4}, "1"},     {{33, 12}, "1"},    {{34, 1}, "75.005"}, {{34, 3}, "90"},
    {{34, 4}, "90.12"}, {{34, 12}, "7"},    {{35, 4}, "0.13333333333333838"},
};
// The total is 150.01 + 180 + 90.12 + 7 = 427.13, over 2 + 2 + 1 + 1 = 6 days with sales, which
// gives 71.188 a day. In the cells above, rows 32 to 35 hold each month's total, days, average and
// variation; March and December have no variation because the month before them is empty.
const std::vector<std::pair<const char*, std::string>> kAmountAnnual = {
    {"IMPORTE", "427.13"}, {"DIAS/VENTA", "6"}, {"PROMED/DIA", "71.18833333333333"}};

TEST(SuperCategoryReport, AmountExportPrintoutAndGrid) {
  TestBench bench;
  // The keys choose super-category 3, accept the proposed export name, print with F1 and leave
  // with End. Without the last key the script would run out inside the grid.
  EXPECT_EQ(runSuper(bench, "VS1KLV", amountYear(), {Key::chr('3'), enter(), ext(key::F1), ext(key::End)}), 0);
  EXPECT_EQ(bench.readFile("SP3001.CSV"),
            expectedSuperExport(" VENTAS NETAS POR IMPORTE", "3", "BEBIDAS ", kAmountCells, kAmountAnnual));
  EXPECT_EQ(bench.readDriveC("E01IND.KLV").size(), 35u * 99u);
  EXPECT_EQ(bench.at(2, 18, 4), "Sup3");
  EXPECT_EQ(bench.at(8, 3, 10), "  1    150");
  // The grid shows whole numbers, so the 0.01 of 2 January appears as 0, while 3 January, whose
  // 0.004 rounds to no sale, stays blank. The two must not be confused.
  EXPECT_EQ(bench.at(9, 3, 10), "  2      0");
  EXPECT_EQ(bench.at(10, 3, 10), "  3       ");

  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[4]),
            placed({{6, "SISTEMA KALVO"}, {36, "3 BEBIDAS "}, {53, " VENTAS NETAS POR IMPORTE"}}));
  EXPECT_EQ(trimmed(lines[8]), placed({{9, " 1"}, {13, "      150"}, {43, "       90"}}));
  EXPECT_EQ(trimmed(lines[9]), placed({{9, " 2"}, {13, "        0"}}));
  EXPECT_EQ(trimmed(lines[13]), placed({{9, " 6"}, {33, "      -20"}}));
  EXPECT_EQ(trimmed(lines[39]), placed({{14, "      150"}, {34, "      180"}, {44, "       90"}, {124, "        7"}}));
  EXPECT_EQ(trimmed(lines[41]), placed({{1, "DIAS/VENTA"}, {13, "        2"}, {33, "        2"}, {43, "        1"},
                                        {123, "        1"}}));
  // January's average of 75.005 is printed as a whole number, while the annual average below keeps
  // two decimals: 71.188 becomes 71.19.
  EXPECT_EQ(trimmed(lines[42]), placed({{1, "PROMED/DIA"}, {13, "       75"}, {33, "       90"}, {43, "       90"},
                                        {123, "        7"}}));
  EXPECT_EQ(trimmed(lines[43]), placed({{1, "%VAR/MES"}, {43, "    0.13%"}}));
  EXPECT_EQ(lines[45], "ANUAL");
  EXPECT_EQ(lines[46], "VENTA NETA               427.13");
  EXPECT_EQ(lines[47], "DIAS/VENTA                    6");
  EXPECT_EQ(lines[48], "PROMED/DIA                71.19");
}

TEST(SuperCategoryReport, AmountGrossModeChangesOnlyTheTexts) {
  for (bool gross : {false, true}) {
    TestBench bench;
    EXPECT_EQ(runSuper(bench, "VS1KLV", amountYear(),
                       {Key::chr('3'), enter(), ext(key::F1), ext(key::F10), ext(key::End)}, gross),
              0);
    const char* title = gross ? "VENTAS BRUTAS POR IMPORTE" : " VENTAS NETAS POR IMPORTE";
    // The same cells and annual figures are expected in both modes, so a gross setting that
    // altered an amount would fail here.
    EXPECT_EQ(bench.readFile("SP3001.CSV"), expectedSuperExport(title, "3", "BEBIDAS ", kAmountCells, kAmountAnnual));
    EXPECT_EQ(trimmed(bench.at(3, 3, 30)), gross ? "Vtas brutas importe" : "Vtas netas importe");
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[46], gross ? "VENTA BRUTA              427.13" : "VENTA NETA               427.13");
    // F10, gross-or-net form: cells rounded to hundredths, "***" for the days.
    EXPECT_EQ(bench.at(7, 25, 31), gross ? "Mes  VtaBrut Dia   Promed  Vmes" : "Mes  VtaNeta Dia   Promed  Vmes");
    // January is on row 9 of the window, so April is on row 12 and the annual line follows on row
    // 22. April's variation of 0.133 is shown with one decimal.
    EXPECT_EQ(bench.at(9, 29, 26), "     150   2       75     ");
    EXPECT_EQ(bench.at(12, 29, 27), "      90   1       90   0.1");
    EXPECT_EQ(bench.at(22, 29, 21), "     427   6       71");
  }
}

// Units of super-category 3 in single precision: 0.1 + 0.2 is 0.3; 30
// February is read like any day; two cells that cancel make no day.
DayTotalsBuilder unitsYear() {
  DayTotalsBuilder b;
  b.units(1, 1, 1, 3, 0.1f).units(1, 1, 2, 3, 0.2f).units(1, 1, 1, 4, 5);
  b.units(2, 30, 9, 3, 3);
  // On 10 March 2.5 and -2.5 cancel, so that day is not counted; the -1 of the 11th leaves March
  // with a total of -1 over one day. The 40 cancelled units on the 12th must not reach this
  // report.
  b.units(3, 10, 1, 3, 2.5f).units(3, 10, 3, 3, -2.5f).units(3, 11, 4, 3, -1);
  b.cancelled(3, 12, 1, 3, 40);
  return b;
}

TEST(SuperCategoryReport, UnitsExportPrintoutAndAnnualWindow) {
  TestBench bench;
  EXPECT_EQ(runSuper(bench, "VS2KLV", unitsYear(), {Key::chr('3'), enter(), ext(key::F1), ext(key::F9), ext(key::End)}),
            0);
  // February's variation is (3 - 0.3) / 0.3 x 100, exactly 900 on paper but 899.9999 in single
  // precision; March's is (-1 - 3) / 3 x 100 = -133.3333. The file shows these digits, whereas the
  // printout rounds to 900.00%.
  const Cells cells = {
      {{1, 1}, "0.3"},  {{30, 2}, "3"},  {{11, 3}, "-1"},   {{32, 1}, "0.3"},      {{32, 2}, "3"},
      {{32, 3}, "-1"},  {{33, 1}, "1"},  {{33, 2}, "1"},    {{33, 3}, "1"},        {{34, 1}, "0.3"},
      {{34, 2}, "3"},   {{34, 3}, "-1"}, {{35, 2}, "899.9999"}, {{35, 3}, "-133.3333"},
  };
  // The annual figures add the singles of the work index in double precision.
  EXPECT_EQ(bench.readFile("SP3002.CSV"),
            expectedSuperExport("        VENTA EN UNIDADES", "3", "BEBIDAS ", cells,
                                {{"UNIDADES", "2.300000011920929"},
                                 {"DIAS/VENTA", "3"},
                                 {"PROMED/DIA", "0.7666666706403097"}}));
  EXPECT_EQ(bench.readDriveC("E02IND.KLV").size(), 35u * 51u);

  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[4]),
            placed({{6, "SISTEMA KALVO"}, {36, "3 BEBIDAS "}, {53, "        VENTA EN UNIDADES"}}));
  EXPECT_EQ(trimmed(lines[8]), placed({{9, " 1"}, {13, "        0"}}));
  EXPECT_EQ(trimmed(lines[37]), placed({{9, "30"}, {23, "        3"}}));
  EXPECT_EQ(trimmed(lines[39]), placed({{14, "        0"}, {24, "        3"}, {34, "       -1"}}));
  EXPECT_EQ(trimmed(lines[43]), placed({{1, "%VAR/MES"}, {23, "  900.00%"}, {33, " -133.33%"}}));
  // 0.3 + 3 - 1 = 2.3 units, printed whole as 2; divided by 3 days it gives the 0.77 below.
  EXPECT_EQ(lines[46], "UNIDADES                      2");
  EXPECT_EQ(lines[47], "DIAS/VENTA                    3");
  EXPECT_EQ(lines[48], "PROMED/DIA                 0.77");

  EXPECT_EQ(bench.at(18, 26, 19), "UNIDADES ANUAL  Tot");
  EXPECT_EQ(bench.at(11, 29, 10), "         0");
  EXPECT_EQ(bench.at(12, 29, 10), "         3");
  // The window rounds as the printout does: 0.3 shows as 0 for January and the total of 2.3 as 2.
  EXPECT_EQ(bench.at(18, 45, 11), "          2");
}

// Cancelled units of super-category 3; sold units and other
// super-categories' cancellations must not enter.
DayTotalsBuilder cancelledYear() {
  DayTotalsBuilder b;
  // On 5 January 2 + 1 = 3 units count; the 50 are of super-category 4 and the 100 were sold, not
  // cancelled.
  b.cancelled(1, 5, 1, 3, 2).cancelled(1, 5, 2, 3, 1).cancelled(1, 5, 1, 4, 50).units(1, 5, 1, 3, 100);
  b.cancelled(6, 1, 9, 3, 4);
  // Unlike an amount of 0.004, which rounds away, this quantity is kept as it is and makes 2 July
  // a day of its own.
  b.cancelled(7, 2, 1, 3, 0.004f);
  return b;
}

TEST(SuperCategoryReport, CancelledUnitsExportAndPrintout) {
  TestBench bench;
  EXPECT_EQ(runSuper(bench, "CS2KLV", cancelledYear(), {Key::chr('3'), enter(), ext(key::F1), ext(key::End)}), 0);
  // July's variation compares its average with June's: (0.004 - 4) / 4 x 100 = -99.9. June has
  // none, as May is empty.
  const Cells cells = {
      {{5, 1}, "3"},  {{1, 6}, "4"},  {{2, 7}, "0.004"},  {{32, 1}, "3"}, {{32, 6}, "4"},
      {{32, 7}, "0.004"}, {{33, 1}, "1"}, {{33, 6}, "1"}, {{33, 7}, "1"}, {{34, 1}, "3"},
      {{34, 6}, "4"}, {{34, 7}, "0.004"}, {{35, 7}, "-99.9"},
  };
  // The annual figure is 3 + 4 + 0.004; the odd last digits come from 0.004 being a single that is
  // widened to a double before it is added.
  EXPECT_EQ(bench.readFile("CS3002.CSV"),
            expectedSuperExport("CANCELACIONES EN UNIDADES", "3", "BEBIDAS ", cells,
                                {{"UNIDADES", "7.00400000018999"},
                                 {"DIAS/VENTA", "3"},
                                 {"PROMED/DIA", "2.3346666667299965"}}));
  EXPECT_EQ(trimmed(bench.at(3, 3, 30)), "Cancel en unidades");
  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[4]),
            placed({{6, "SISTEMA KALVO"}, {36, "3 BEBIDAS "}, {53, "CANCELACIONES EN UNIDADES"}}));
  // June and July are at 14 + 50 = 64 and 14 + 60 = 74. July prints 0, not a blank, because its
  // 0.004 counts as a value.
  EXPECT_EQ(trimmed(lines[39]), placed({{14, "        3"}, {64, "        4"}, {74, "        0"}}));
  EXPECT_EQ(lines[46], "UNIDADES                      7");
}

// F10 of the two singles reports: VS2KLV rounds each cell to hundredths
// (a July of 0.004 shows only its day), CS2KLV shows it as stored.
TEST(SuperCategoryReport, MonthlySummaryRoundedAndUnrounded) {
  struct Case {
    const char* program;
    DayTotalsBuilder days;
    const char* july;
  };
  // Both years hold the same single value on the same day, one as sold and one as cancelled units,
  // so a difference on the July row comes from the report.
  DayTotalsBuilder sold, cancelled;
  sold.units(7, 2, 1, 3, 0.004f);
  cancelled.cancelled(7, 2, 1, 3, 0.004f);
  // Each text is 12 characters, 8 for the quantity and 4 for the days. Rounded to hundredths 0.004
  // becomes zero and is left blank; unrounded it is not zero and shows as 0.
  const Case cases[] = {{"VS2KLV", sold, "           1"}, {"CS2KLV", cancelled, "       0   1"}};
  for (const Case& c : cases) {
    TestBench bench;
    EXPECT_EQ(runSuper(bench, c.program, c.days, {Key::chr('3'), enter(), ext(key::F10), ext(key::End)}), 0);
    EXPECT_EQ(bench.at(7, 25, 31), "Mes Unidades Dia   Promed  Vmes") << c.program;
    EXPECT_EQ(bench.at(15, 29, 12), c.july) << c.program;
  }
}

}  // namespace
}  // namespace klv::test
