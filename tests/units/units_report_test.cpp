// The units reports VT2KLV and VL2KLV over a hand-worked year: every sum in
// single precision, the export file, the work index, the printout and F9.
#include <gtest/gtest.h>

#include "units/units_fixture.h"

namespace klv::test {
namespace {

// 0.1 + 0.2 is 0.3 only in single precision; 1000000 + 0.01 stays 1000000;
// two cells that cancel make no day; 30 February is read like any day.
DayFieldsBuilder unitsYear() {
  DayFieldsBuilder b;
  b.units(1, 1, 1, 1, 0.1f).units(1, 1, 1, 2, 0.2f).units(1, 2, 9, 8, 0.7f);
  b.units(2, 30, 2, 5, 3);
  b.units(3, 10, 1, 1, 2.5f).units(3, 10, 3, 3, -2.5f).units(3, 11, 1, 1, -1);
  b.units(5, 1, 1, 1, 1000000).units(5, 2, 1, 1, 0.01f);
  return b;
}

TEST(UnitsReport, TotalsExportIndexPrintoutAndAnnualWindow) {
  TestBench bench;
  EXPECT_EQ(runReport(bench, "VT2KLV", unitsYear(), {enter(), ext(key::F1), ext(key::F9), ext(key::End)}), 0);
  const Cells cells = {
      {{1, 1}, "0.3"},  {{2, 1}, "0.7"},       {{30, 2}, "3"},  {{11, 3}, "-1"},        {{1, 5}, "1000000"},
      {{2, 5}, "0.01"},    {{32, 1}, "1"},        {{32, 2}, "3"},  {{32, 3}, "-1"},        {{32, 5}, "1000000"},
      {{33, 1}, "2"},   {{33, 2}, "1"},        {{33, 3}, "1"},  {{33, 5}, "2"},         {{34, 1}, "0.5"},
      {{34, 2}, "3"},   {{34, 3}, "-1"},       {{34, 5}, "500000"}, {{35, 2}, "500"}, {{35, 3}, "-133.3333"},
  };
  EXPECT_EQ(bench.readFile("VT0002.CSV"),
            expectedExport("    VENTA EN UNIDADES", nullptr, kRows35, cells,
                           {{"UNIDADES", "1000003"}, {"DIAS/VENTA", "6"}, {"PROMED/DIA", "166667.16666666666"}}));
  EXPECT_EQ(bench.readDriveC("E02IND.KLV").size(), 35u * 51u);

  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[4]), placed({{6, "SISTEMA KALVO"}, {57, "    VENTA EN UNIDADES"}}));
  // Values as stored: 0.3 prints as 0.
  EXPECT_EQ(trimmed(lines[8]), placed({{9, " 1"}, {13, "        0"}, {53, "  1000000"}}));
  EXPECT_EQ(trimmed(lines[38]), placed({{9, "31"}}));
  EXPECT_EQ(trimmed(lines[39]),
            placed({{14, "        1"}, {24, "        3"}, {34, "       -1"}, {54, "  1000000"}}));
  EXPECT_EQ(trimmed(lines[41]),
            placed({{1, "DIAS/VENTA"}, {13, "        2"}, {23, "        1"}, {33, "        1"}, {53, "        2"}}));
  EXPECT_EQ(trimmed(lines[43]), placed({{1, "%VAR/MES"}, {23, "  500.00%"}, {33, " -133.33%"}}));
  EXPECT_EQ(lines[45], "ANUAL");
  EXPECT_EQ(lines[46], "UNIDADES              1,000,003");
  EXPECT_EQ(lines[47], "DIAS/VENTA                    6");
  EXPECT_EQ(lines[48], "PROMED/DIA           166,667.17");

  // The grid in its singles form, left of the window: 0.3 and 0.7 as whole numbers.
  EXPECT_EQ(bench.at(8, 3, 10), "  1      0");
  EXPECT_EQ(bench.at(9, 3, 10), "  2      1");
  EXPECT_EQ(bench.at(10, 7, 6), "      ");

  // F9: record 32 month by month and the year's total.
  EXPECT_EQ(bench.at(18, 26, 19), "UNIDADES ANUAL  Tot");
  EXPECT_EQ(bench.at(11, 29, 10), "         1");
  EXPECT_EQ(bench.at(15, 29, 10), " 1,000,000");
  EXPECT_EQ(bench.at(18, 45, 11), "  1,000,003");
}

TEST(UnitsReport, LocationAddsOnlyItsCells) {
  TestBench bench;
  EXPECT_EQ(runReport(bench, "VL2KLV", unitsYear(), {Key::chr('9'), enter(), enter(), ext(key::End)}), 0);
  // The annual total is the single 0.7 read back and added in double precision.
  EXPECT_EQ(bench.readFile("VL9002.CSV"),
            expectedExport("    VENTA EN UNIDADES", "9", kRows35,
                           {{{2, 1}, "0.7"}, {{32, 1}, "0.7"}, {{33, 1}, "1"}, {{34, 1}, "0.7"}},
                           {{"UNIDADES", "0.699999988079071"},
                            {"DIAS/VENTA", "1"},
                            {"PROMED/DIA", "0.699999988079071"}}));
  EXPECT_EQ(bench.at(2, 18, 2), "L9");
}

}  // namespace
}  // namespace klv::test
