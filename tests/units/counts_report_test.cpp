// The count reports VT3KLV to VT5KLV and VL3KLV to VL5KLV: whole numbers in
// the work index and everything that reads it, fractions in the export file,
// and a month of 40,000 customers.
#include <gtest/gtest.h>

#include <sstream>

#include "units/units_fixture.h"

namespace klv::test {
namespace {

namespace R = DayTotalsRecord;

// January: 10 checks over 3 days (PRM 3.333333); averages 3, 4 and 3 in
// February, March and April (%VM -10, 33.33333, -25). Notes on one day only.
DayFieldsBuilder countsYear() {
  DayFieldsBuilder b;
  b.count(R::checks, 1, 1, 1, 4).count(R::checks, 1, 2, 3, 3).count(R::checks, 1, 3, 9, 3);
  b.count(R::checks, 2, 1, 1, 3).count(R::checks, 2, 2, 2, 3);
  b.count(R::checks, 3, 1, 1, 4).count(R::checks, 4, 1, 1, 3);
  b.count(R::notes, 1, 1, 1, 2);
  b.count(R::customers, 1, 1, 9, 7).count(R::customers, 1, 1, 8, 100);
  return b;
}

// The export line that starts with the label.
std::string exportLine(const std::string& file, const std::string& label) {
  std::istringstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("\"" + label + "\"", 0) == 0) return line.substr(0, line.size() - 1);  // without CR
  return "";
}

TEST(CountsReport, ChecksExportWorkIndexPrintoutAndSummary) {
  TestBench bench;
  EXPECT_EQ(runReport(bench, "VT3KLV", countsYear(), {enter(), ext(key::F1), ext(key::F10), ext(key::End)}), 0);
  const Cells cells = {
      {{1, 1}, "4"},         {{2, 1}, "3"},  {{3, 1}, "3"},  {{1, 2}, "3"},  {{2, 2}, "3"},
      {{1, 3}, "4"},         {{1, 4}, "3"},  {{32, 1}, "10"}, {{32, 2}, "6"}, {{32, 3}, "4"},
      {{32, 4}, "3"},        {{33, 1}, "3"}, {{33, 2}, "2"},  {{33, 3}, "1"}, {{33, 4}, "1"},
      {{34, 1}, "3.333333"}, {{34, 2}, "3"}, {{34, 3}, "4"},  {{34, 4}, "3"}, {{35, 2}, "-10"},
      {{35, 3}, "33.33333"}, {{35, 4}, "-25"},
  };
  // The annual figures come from the whole numbers of records 32 and 33.
  EXPECT_EQ(bench.readFile("VT0003.CSV"),
            expectedExport("    CUENTAS ATENDIDAS", nullptr, kRows35, cells,
                           {{"CUENTAS", "23"}, {"DIAS/VENTA", "7"}, {"PROMED/DIA", "3.2857142857142856"}}));

  // Whole numbers, 32 bits each, after the label: PRM 3, %VM -10 and 33.
  const std::string index = bench.readDriveC("E03IND.KLV");
  ASSERT_EQ(index.size(), 35u * 51u);
  const Record prm(std::vector<std::uint8_t>(index.begin() + 33 * 51, index.begin() + 34 * 51));
  const Record vm(std::vector<std::uint8_t>(index.begin() + 34 * 51, index.end()));
  EXPECT_EQ(prm.get(WorkIndexRecord::rowLabel), "PRM");
  EXPECT_EQ(prm.byte(3), 3);
  EXPECT_EQ(prm.byte(4) | prm.byte(5) | prm.byte(6), 0);
  EXPECT_EQ(vm.i16(3 + 4), -10);
  EXPECT_EQ(vm.i16(3 + 4 + 2), -1);  // the sign's upper half
  EXPECT_EQ(vm.i16(3 + 8), 33);

  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[4]), placed({{6, "SISTEMA KALVO"}, {57, "    CUENTAS ATENDIDAS"}}));
  EXPECT_EQ(trimmed(lines[42]),
            placed({{1, "PROMED/DIA"}, {13, "        3"}, {23, "        3"}, {33, "        4"}, {43, "        3"}}));
  EXPECT_EQ(trimmed(lines[43]), placed({{1, "%VAR/MES"}, {23, "  -10.00%"}, {33, "   33.00%"}, {43, "  -25.00%"}}));
  EXPECT_EQ(lines[46], "CUENTAS                      23");
  EXPECT_EQ(lines[47], "DIAS/VENTA                    7");
  EXPECT_EQ(lines[48], "PROMED/DIA                 3.29");

  // F10: whole numbers; a negative %VM in red.
  EXPECT_EQ(bench.at(7, 25, 31), "Mes  Cuentas Dia   Promed  Vmes");
  EXPECT_EQ(bench.at(9, 42, 8), "       3");
  EXPECT_EQ(bench.at(10, 51, 5), "-10.0");
  EXPECT_EQ(bench.attrAt(10, 51), 0x74);
  EXPECT_EQ(bench.at(11, 51, 5), " 33.0");
  EXPECT_EQ(bench.at(22, 29, 8), "      23");
}

TEST(CountsReport, NotesAndLocationNineReadTheirOwnField) {
  {
    // A day with checks but no notes is no day of the notes.
    TestBench bench;
    EXPECT_EQ(runReport(bench, "VT4KLV", countsYear(), {enter(), ext(key::End)}), 0);
    const std::string file = bench.readFile("VT0004.CSV");
    EXPECT_EQ(exportLine(file, "TOTAL"), "\"TOTAL\",2,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(exportLine(file, "DIAS/VENTA"), "\"DIAS/VENTA\",1,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(exportLine(file, "NOTAS"), "\"NOTAS\",\"\",2,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"");
  }
  {
    TestBench bench;
    EXPECT_EQ(runReport(bench, "VL5KLV", countsYear(), {Key::chr('9'), enter(), enter(), ext(key::End)}), 0);
    const std::string file = bench.readFile("VL9005.CSV");
    EXPECT_EQ(exportLine(file, "LOC"), "\"LOC\",\"9\"");
    EXPECT_EQ(exportLine(file, "  1"), "\"  1\",7,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(exportLine(file, "CLIENTES"), "\"CLIENTES\",\"\",7,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"");
  }
}

// 40,000 customers in May: beyond a 16-bit integer, kept whole everywhere.
TEST(CountsReport, MonthOfFortyThousandCustomers) {
  DayFieldsBuilder days;
  for (int d = 1; d <= 20; ++d) days.count(R::customers, 5, d, 1, 2000);
  TestBench bench;
  EXPECT_EQ(runReport(bench, "VT5KLV", days,
                      {enter(), ext(key::F1), ext(key::PgDn), ext(key::PgDn), ext(key::F9), ext(key::End)}),
            0);
  const std::string file = bench.readFile("VT0005.CSV");
  EXPECT_EQ(exportLine(file, "TOTAL"), "\"TOTAL\",0,0,0,0,40000,0,0,0,0,0,0,0");
  EXPECT_EQ(exportLine(file, "PROMED/DIA"), "\"PROMED/DIA\",0,0,0,0,2000,0,0,0,0,0,0,0");
  EXPECT_EQ(exportLine(file, "CLIENTES"), "\"CLIENTES\",\"\",40000,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"");
  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[39]), placed({{54, "    40000"}}));
  EXPECT_EQ(lines[46], "CLIENTES                 40,000");
  // The grid's last page: TOT of May on row 32, then F9's month and year.
  EXPECT_EQ(bench.at(8 + 32 - 22, 3, 3), "TOT");
  EXPECT_EQ(bench.at(18, 26, 19), "CLIENTES ANUAL  Tot");
  EXPECT_EQ(bench.at(15, 29, 10), "    40,000");
  EXPECT_EQ(bench.at(18, 45, 11), "     40,000");
}

}  // namespace
}  // namespace klv::test
