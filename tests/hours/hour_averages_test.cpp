// The hour averages VH6KLV and VH7KLV: per day the amount and the customers
// (or checks) of the hours with a sale summed, then divided; TOT the month's
// ratio rounded to hundredths, from which the month's average per day and
// %VM follow; the year's amount per count, or the amount itself without any.
#include <gtest/gtest.h>

#include "hours/hours_fixture.h"

namespace klv::test {
namespace {

// 1 January: two hours of 30 and 10 over 2 customers each; 2 January: 50
// without customers; 3 January: customers without an amount; 1 February: a
// return over 3 customers; March: an amount without customers; April: an
// amount that rounds to 0 with a customer.
HourStatsBuilder averagesHours() {
  HourStatsBuilder b;
  b.single(H::salesAmount, 1, 1, 1, 30).count(H::customers, 1, 1, 1, 2);
  b.single(H::salesAmount, 2, 1, 1, 10).count(H::customers, 2, 1, 1, 2);
  b.single(H::salesAmount, 1, 1, 2, 50);
  b.count(H::customers, 1, 1, 3, 6);
  b.single(H::salesAmount, 2, 2, 1, -12).count(H::customers, 2, 2, 1, 3);
  b.single(H::salesAmount, 1, 3, 1, 25);
  b.single(H::salesAmount, 2, 4, 1, 0.004f).count(H::customers, 2, 4, 1, 1);
  return b;
}

TEST(HourAverages, PerCustomerOverTheHoursOfEachDay) {
  TestBench bench;
  ASSERT_EQ(runReportOver(bench, "VH6KLV", averagesHours(),
                          rangeKeys("01", "02", {ext(key::F1), Key::ext(key::PgDn), Key::ext(key::PgDn), ext(key::F10),
                                                 ext(key::End)})),
            0);
  // January: 90 over 4 customers gives 22.50, over 2 days 11.25; February
  // -4; March 25 without customers, its TOT blank and its average 25.
  const Cells cells = {
      {{1, 1}, "10"},    {{2, 1}, "50"},   {{1, 2}, "-4"},  {{1, 3}, "25"},
      {{32, 1}, "22.5"}, {{32, 2}, "-4"},  {{33, 1}, "2"},  {{33, 2}, "1"}, {{33, 3}, "1"},
      {{34, 2}, "-135.55555555555557"},    {{34, 3}, "-725"},
  };
  EXPECT_EQ(bench.readFile("VH0106.CSV"),
            expectedHourExport("      CONSUMO POR CLIENTE", "01 a 02", cells,
                               {{"DIAS/VENTA", "4"}, {"PROMED/DIA", "14.714285714285714"}},
                               {"PROMED/DIA", "DIAS/VENTA", "%VAR/MES"}));
  EXPECT_EQ(bench.readDriveC("E06IND.KLV").size(), 34u * 99u);

  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[4]), placed({{6, "SISTEMA KALVO"}, {34, "HORA: 01 a 02"}, {53, "      CONSUMO POR CLIENTE"}}));
  EXPECT_EQ(trimmed(lines[8]), placed({{9, " 1"}, {13, "    10.00"}, {23, "    -4.00"}, {33, "    25.00"}}));
  EXPECT_EQ(trimmed(lines[39]), placed({{14, "    22.50"}, {24, "    -4.00"}}));
  EXPECT_EQ(lines[45], "DIAS/VENTA                    4");
  EXPECT_EQ(lines[46], "PROMED/DIA                14.71");

  EXPECT_EQ(bench.at(7, 29, 22), "Mes Cons/Cli Dia  Vmes");
  EXPECT_EQ(bench.at(9, 33, 8), "   22.50");
  EXPECT_EQ(bench.at(22, 33, 8), "   14.71");
  EXPECT_EQ(bench.at(19, 3, 3), "TOT");
}

TEST(HourAverages, AYearWithoutChecksAveragesItsAmount) {
  HourStatsBuilder b;
  b.single(H::salesAmount, 5, 1, 1, 50);
  TestBench bench;
  ASSERT_EQ(runReportOver(bench, "VH7KLV", b, rangeKeys("05", "05", {ext(key::F9), ext(key::End)})), 0);
  std::string csv = bench.readFile("VH0507.CSV");
  EXPECT_NE(csv.find("\"  1\",50,0,"), std::string::npos);
  EXPECT_NE(csv.find("\"PROMED/DIA\",0,0,"), std::string::npos);
  EXPECT_NE(csv.find("\"PROMED/DIA\",\"\",50,"), std::string::npos);
  EXPECT_EQ(bench.at(18, 26, 19), "CONS/CTA ANUAL  Prm");
  EXPECT_EQ(bench.at(18, 46, 10), "     50.00");
}

}  // namespace
}  // namespace klv::test
