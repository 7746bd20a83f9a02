// The averages reports VT6KLV, VT7KLV, VL6KLV and VL7KLV: the day's amount
// rounded once, divided by its customers or checks (or kept whole when there
// are none), PRM from the month's sums and %VM from the amount per day.
#include <gtest/gtest.h>

#include "units/units_fixture.h"

namespace klv::test {
namespace {

namespace R = DayTotalsRecord;

// 1 January: 100.004 + 0.004 rounds once to 100.01, over 4 customers; 2
// January: 50 without customers; 3 January: 6 customers without an amount;
// February: an amount without customers; March: a negative day; April: an
// amount that rounds to 0.
DayFieldsBuilder averagesYear() {
  DayFieldsBuilder b;
  b.sales(1, 1, 1, 1, 100.004).sales(1, 1, 1, 2, 0.004).count(R::customers, 1, 1, 1, 4);
  b.sales(1, 2, 2, 1, 50).count(R::customers, 1, 3, 3, 6);
  b.sales(2, 1, 1, 1, 30);
  b.sales(3, 1, 1, 1, -10).count(R::customers, 3, 1, 1, 2);
  b.sales(4, 1, 1, 1, 0.004).count(R::customers, 4, 1, 1, 1);
  return b;
}

TEST(AveragesReport, PerCustomerExportPrintoutAndSummary) {
  TestBench bench;
  EXPECT_EQ(runReport(bench, "VT6KLV", averagesYear(), {enter(), ext(key::F1), ext(key::F10), ext(key::End)}), 0);
  const Cells cells = {
      {{1, 1}, "25.0025"}, {{2, 1}, "50"},  {{1, 2}, "30"}, {{1, 3}, "-5"},
      {{32, 1}, "15.001"}, {{32, 2}, "30"}, {{32, 3}, "-5"},
      {{33, 1}, "2"},      {{33, 2}, "1"},  {{33, 3}, "1"},
      {{34, 2}, "-60.002666488900736"},      {{34, 3}, "-133.33333333333331"},
  };
  // The year: 170.01 over 13 customers.
  EXPECT_EQ(bench.readFile("VT0006.CSV"),
            expectedExport("  CONSUMO POR CLIENTE", nullptr, {"PROMED/DIA", "DIAS/VENTA", "%VAR/MES"}, cells,
                           {{"DIAS/VENTA", "4"}, {"PROMED/DIA", "13.077692307692306"}}));
  EXPECT_EQ(bench.readDriveC("E06IND.KLV").size(), 34u * 99u);

  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[4]), placed({{6, "SISTEMA KALVO"}, {57, "  CONSUMO POR CLIENTE"}}));
  EXPECT_EQ(trimmed(lines[8]), placed({{9, " 1"}, {13, "    25.00"}, {23, "    30.00"}, {33, "    -5.00"}}));
  EXPECT_EQ(trimmed(lines[39]), placed({{14, "    15.00"}, {24, "    30.00"}, {34, "    -5.00"}}));
  EXPECT_EQ(trimmed(lines[41]), placed({{1, "DIAS/VENTA"}, {13, "        2"}, {23, "        1"}, {33, "        1"}}));
  EXPECT_EQ(trimmed(lines[42]), placed({{1, "%VAR/MES"}, {23, "  -60.00%"}, {33, " -133.33%"}}));
  EXPECT_EQ(lines[44], "ANUAL");
  EXPECT_EQ(lines[45], "DIAS/VENTA                    4");
  EXPECT_EQ(lines[46], "PROMED/DIA                13.08");

  EXPECT_EQ(bench.at(7, 29, 22), "Mes Cons/Cli Dia  Vmes");
  EXPECT_EQ(bench.at(9, 33, 8), "   15.00");
  EXPECT_EQ(bench.at(9, 42, 3), "  2");
  EXPECT_EQ(bench.at(10, 46, 5), "-60.0");
  EXPECT_EQ(bench.at(22, 33, 8), "   13.08");
  EXPECT_EQ(bench.at(22, 42, 3), "  4");
}

TEST(AveragesReport, LocationAmountWithoutChecks) {
  // Location 2 has 50 on 2 January and no checks at all: the day and the month
  // keep the whole amount, the year shows 0.
  TestBench bench;
  EXPECT_EQ(runReport(bench, "VL7KLV", averagesYear(), {Key::chr('2'), enter(), enter(), ext(key::F9), ext(key::End)}),
            0);
  EXPECT_EQ(bench.readFile("VL2007.CSV"),
            expectedExport("   CONSUMO POR CUENTA", "2", {"PROMED/DIA", "DIAS/VENTA", "%VAR/MES"},
                           {{{2, 1}, "50"}, {{32, 1}, "50"}, {{33, 1}, "1"}},
                           {{"DIAS/VENTA", "1"}, {"PROMED/DIA", "0"}}));
  EXPECT_EQ(bench.readDriveC("E07IND.KLV").size(), 34u * 99u);
  EXPECT_EQ(bench.at(18, 26, 19), "CONS/CTA ANUAL  Prm");
  EXPECT_EQ(bench.at(11, 29, 10), "     50.00");
  EXPECT_EQ(bench.at(18, 46, 10), "      0.00");
}

}  // namespace
}  // namespace klv::test
