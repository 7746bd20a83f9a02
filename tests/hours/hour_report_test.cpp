// The hour reports VH1KLV to VH5KLV: the year arrays of a range of hour
// records of VTAHOR.KLV, each hour's cell rounded to hundredths, a day counted
// once when its sum over the hours is not 0; hour 24 typed as 24, shown as
// "00" and coming after 23.
#include <gtest/gtest.h>

#include "hours/hours_fixture.h"
#include "reports/engine/flows/hours.h"

namespace klv::test {
namespace {

// Every array of every hour carries its own marker at its own day: array k
// (1 amount, 2 units, 3 checks, 4 notes, 5 customers, 6 and 7 the
// cancellations) of hour h holds 100 x k + h on day h of month k.
HourStatsBuilder signatureHours() {
  HourStatsBuilder b;
  for (int h = 1; h <= 24; ++h) {
    const auto mark = [h](int k) { return static_cast<std::int16_t>(100 * k + h); };
    b.single(H::salesAmount, h, 1, h, mark(1)).single(H::salesUnits, h, 2, h, mark(2));
    b.count(H::checks, h, 3, h, mark(3)).count(H::notes, h, 4, h, mark(4)).count(H::customers, h, 5, h, mark(5));
    b.single(H::cancelledAmount, h, 6, h, mark(6)).single(H::cancelledUnits, h, 7, h, mark(7));
  }
  return b;
}

TEST(HourReport, EachMemberReadsItsArrayOverTheRange) {
  struct Case {
    const char* program;
    const char* from;
    const char* to;
    const char* exportFile;
    const char* title;
    const char* hours;
    Cells cells;
    std::vector<std::pair<const char*, std::string>> annual;
  };
  const Case cases[] = {
      {"VH1KLV", "07", "09", "VH0701.CSV", "VENTAS NETAS POR IMPORTE ", "07 a 09",
       {{{7, 1}, "107"}, {{8, 1}, "108"}, {{9, 1}, "109"}, {{32, 1}, "324"}, {{33, 1}, "3"}, {{34, 1}, "108"}},
       {{"IMPORTE", "324"}, {"DIAS/VENTA", "3"}, {"PROMED/DIA", "108"}}},
      {"VH2KLV", "8", "8", "VH0802.CSV", "        VENTA EN UNIDADES", "08 a 08",
       {{{8, 2}, "208"}, {{32, 2}, "208"}, {{33, 2}, "1"}, {{34, 2}, "208"}},
       {{"UNIDADES", "208"}, {"DIAS/VENTA", "1"}, {"PROMED/DIA", "208"}}},
      {"VH3KLV", "23", "24", "VH2303.CSV", "        CUENTAS ATENDIDAS", "23 a 00",
       {{{23, 3}, "323"}, {{24, 3}, "324"}, {{32, 3}, "647"}, {{33, 3}, "2"}, {{34, 3}, "323.5"}},
       {{"CUENTAS", "647"}, {"DIAS/VENTA", "2"}, {"PROMED/DIA", "323.5"}}},
      {"VH4KLV", "24", "24", "VH0004.CSV", "          NOTAS ATENDIDAS", "00 a 00",
       {{{24, 4}, "424"}, {{32, 4}, "424"}, {{33, 4}, "1"}, {{34, 4}, "424"}},
       {{"NOTAS", "424"}, {"DIAS/VENTA", "1"}, {"PROMED/DIA", "424"}}},
      {"VH5KLV", "01", "24", "VH0105.CSV", "       CLIENTES ATENDIDOS", "01 a 00", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TestBench bench;
    ASSERT_EQ(runReportOver(bench, c.program, signatureHours(), rangeKeys(c.from, c.to, {ext(key::End)})), 0);
    Cells cells = c.cells;
    auto annual = c.annual;
    if (cells.empty()) {  // every hour of the day: 501 to 524 on days 1 to 24 of May
      for (int h = 1; h <= 24; ++h) cells[{h, 5}] = std::to_string(500 + h);
      cells[{32, 5}] = "12300";
      cells[{33, 5}] = "24";
      cells[{34, 5}] = "512.5";
      annual = {{"CLIENTES", "12300"}, {"DIAS/VENTA", "24"}, {"PROMED/DIA", "512.5"}};
    }
    EXPECT_EQ(bench.readFile(c.exportFile), expectedHourExport(c.title, c.hours, cells, annual));
    EXPECT_EQ(bench.readDriveC("E01IND.KLV").size(), 35u * 99u);
    EXPECT_EQ(bench.at(2, 16, 6), "H" + std::string(c.hours).substr(0, 2) + "-" + std::string(c.hours).substr(5, 2));
  }
}

// The day's sum over the hours decides whether it is a day with a value.
TEST(HourReport, DayCountedOnceFromItsSumOverTheHours) {
  struct Case {
    std::vector<float> hours;  // hours 1, 2, 3 of 1 January
    const char* cell;          // the day, TOT and PRM ("" none)
  };
  const Case cases[] = {{{5, 3}, "8"}, {{0.004f}, ""}, {{-2}, "-2"}, {{5, -5, 2}, "2"}, {{5, -5}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.hours));
    HourStatsBuilder b;
    for (std::size_t h = 0; h < c.hours.size(); ++h) b.single(H::salesAmount, static_cast<int>(h) + 1, 1, 1, c.hours[h]);
    TestBench bench;
    ASSERT_EQ(runReportOver(bench, "VH1KLV", b, rangeKeys("01", "03", {ext(key::End)})), 0);
    const std::string v = *c.cell ? c.cell : "0";
    const std::string days = *c.cell ? "1" : "0";
    Cells cells;
    if (*c.cell) cells = {{{1, 1}, v}, {{32, 1}, v}, {{33, 1}, days}, {{34, 1}, v}};
    EXPECT_EQ(bench.readFile("VH0101.CSV"),
              expectedHourExport("VENTAS NETAS POR IMPORTE ", "01 a 03", cells,
                                 {{"IMPORTE", v}, {"DIAS/VENTA", days}, {"PROMED/DIA", v}}));
  }
}

TEST(HourReport, HoursAsTypedAndShown) {
  const std::pair<const char*, int> numbers[] = {{"", 0}, {"0", 0}, {"00", 0}, {"7", 7},
                                                 {"07", 7}, {"23", 23}, {"24", 24}, {"25", 0}};
  for (const auto& [typed, hour] : numbers) EXPECT_EQ(HourNumber(typed), hour) << typed;
  EXPECT_EQ(HourText(7), "07");
  EXPECT_EQ(HourText(24), "00");
  // The first hour goes into characters 3 and 4; a name too short for them
  // is the default name first.
  EXPECT_EQ(HourExportName("VHhh01", "VHhh01", "07"), "VH0701");
  EXPECT_EQ(HourExportName("AB", "VHhh05", "00"), "VH0005");
  EXPECT_EQ(HourExportName("ABCDEF", "VHhh01", "10"), "AB10EF");
}

TEST(HourReport, PromptsRefuseNoHourAndAReversedRange) {
  HourStatsBuilder b;
  b.single(H::salesAmount, 6, 1, 3, 4).single(H::salesAmount, 7, 1, 1, 1).single(H::salesAmount, 24, 1, 2, 2);
  const Key ack = Key::chr(' ');
  TestBench bench;
  // Blank, 0 and 25 refused; 7 taken as 07; 05 after 07 refused; 24 taken as 00.
  ASSERT_EQ(runReportOver(bench, "VH1KLV", b,
                          {enter(), ack, Key::chr('0'), enter(), ack, Key::chr('2'), Key::chr('5'), ack, Key::chr('7'),
                           enter(), Key::chr('0'), Key::chr('5'), ack, Key::chr('2'), Key::chr('4'), enter(),
                           ext(key::End)}),
            0);
  EXPECT_EQ(bench.beeps(), 4u);
  EXPECT_EQ(bench.at(2, 16, 6), "H07-00");
  EXPECT_EQ(bench.readFile("VH0701.CSV"),
            expectedHourExport("VENTAS NETAS POR IMPORTE ", "07 a 00",
                               {{{1, 1}, "1"}, {{2, 1}, "2"}, {{32, 1}, "3"}, {{33, 1}, "2"}, {{34, 1}, "1.5"}},
                               {{"IMPORTE", "3"}, {"DIAS/VENTA", "2"}, {"PROMED/DIA", "1.5"}}));
}

TEST(HourReport, EscapeGoesBackAPromptAndEndsAtTheFirst) {
  TestBench bench;
  // 10 to 12, Esc at the name and at the last hour, Esc at the first: nothing written.
  ASSERT_EQ(runReportOver(bench, "VH2KLV", signatureHours(),
                          {Key::chr('1'), Key::chr('0'), Key::chr('1'), Key::chr('2'), Key::chr(key::Esc),
                           Key::chr(key::Esc), Key::chr(key::Esc)}),
            0);
  EXPECT_FALSE(std::filesystem::exists(bench.data("VH1002.CSV")));
  EXPECT_FALSE(std::filesystem::exists(bench.driveC("E01IND.KLV")));
}

TEST(HourReport, PrintoutOfTheAmountAndOfACount) {
  {
    TestBench bench;
    ASSERT_EQ(runReportOver(bench, "VH1KLV", signatureHours(), rangeKeys("07", "09", {ext(key::F1), ext(key::F10), ext(key::End)}),
                            true),
              0);
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimmed(lines[4]), placed({{6, "SISTEMA KALVO"}, {34, "HORA: 07 a 09"}, {53, "VENTAS BRUTAS POR IMPORTE"}}));
    EXPECT_EQ(trimmed(lines[14]), placed({{9, " 7"}, {13, "      107"}}));
    EXPECT_EQ(trimmed(lines[39]), placed({{14, "      324"}}));
    EXPECT_EQ(trimmed(lines[41]), placed({{1, "DIAS/VENTA"}, {13, "        3"}}));
    EXPECT_EQ(trimmed(lines[42]), placed({{1, "PROMED/DIA"}, {13, "      108"}}));
    EXPECT_EQ(lines[45], "ANUAL");
    EXPECT_EQ(lines[46], "VENTA BRUTA              324.00");
    EXPECT_EQ(lines[47], "DIAS/VENTA                    3");
    EXPECT_EQ(lines[48], "PROMED/DIA               108.00");
    EXPECT_EQ(bench.at(7, 25, 31), "Mes  VtaBrut Dia   Promed  Vmes");
    EXPECT_EQ(bench.at(9, 29, 8), "     324");
  }
  {
    TestBench bench;
    ASSERT_EQ(runReportOver(bench, "VH3KLV", signatureHours(), rangeKeys("23", "24", {ext(key::F1), ext(key::End)})), 0);
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimmed(lines[4]), placed({{6, "SISTEMA KALVO"}, {34, "HORA: 23 a 00"}, {53, "        CUENTAS ATENDIDAS"}}));
    EXPECT_EQ(trimmed(lines[31]), placed({{9, "24"}, {33, "      324"}}));
    EXPECT_EQ(trimmed(lines[39]), placed({{34, "      647"}}));
    EXPECT_EQ(lines[46], "CUENTAS                     647");
    EXPECT_EQ(lines[47], "DIAS/VENTA                    2");
  }
}

// 16-bit cells of each hour add up to months and days beyond 32,767.
TEST(HourReport, CountsAboveTheCellRange) {
  HourStatsBuilder b;
  b.count(H::checks, 1, 1, 1, 30000).count(H::checks, 2, 1, 1, 30000).count(H::checks, 2, 1, 2, 30000);
  TestBench bench;
  ASSERT_EQ(runReportOver(bench, "VH3KLV", b, rangeKeys("01", "02", {ext(key::F9), ext(key::End)})), 0);
  EXPECT_EQ(bench.readFile("VH0103.CSV"),
            expectedHourExport("        CUENTAS ATENDIDAS", "01 a 02",
                               {{{1, 1}, "60000"}, {{2, 1}, "30000"}, {{32, 1}, "90000"}, {{33, 1}, "2"},
                                {{34, 1}, "45000"}},
                               {{"CUENTAS", "90000"}, {"DIAS/VENTA", "2"}, {"PROMED/DIA", "45000"}}));
  EXPECT_EQ(bench.at(18, 26, 18), "CUENTAS ANUAL  Tot");
  EXPECT_EQ(bench.at(11, 29, 10), "    90,000");
  EXPECT_EQ(bench.at(18, 45, 11), "     90,000");
}

}  // namespace
}  // namespace klv::test
