// The hour cancellations CH1KLV and CH2KLV: the cancelled amount or units of
// one hour record, every value as stored.
#include <gtest/gtest.h>

#include "hours/hours_fixture.h"

namespace klv::test {
namespace {

// The cancellation arrays of hour h hold 600 + h (amount, June) and 700 + h
// (units, July) on day h; the sales arrays a marker each that must not show.
HourStatsBuilder cancellationHours() {
  HourStatsBuilder b;
  for (int h = 1; h <= 24; ++h) {
    b.single(H::cancelledAmount, h, 6, h, static_cast<float>(600 + h));
    b.single(H::cancelledUnits, h, 7, h, static_cast<float>(700 + h));
    b.single(H::salesAmount, h, 1, h, 1).single(H::salesUnits, h, 2, h, 2);
  }
  return b;
}

std::vector<Key> hourKeys(const char* hour, std::vector<Key> after) {
  std::vector<Key> k{Key::chr(hour[0]), Key::chr(hour[1]), enter()};
  k.insert(k.end(), after.begin(), after.end());
  return k;
}

TEST(HourCancellations, OneHourRecordAsStored) {
  struct Case {
    const char* program;
    const char* hour;
    const char* exportFile;
    const char* title;
    const char* shown;
    int month, day;
    const char* value;
    const char* word;
  };
  const Case cases[] = {
      {"CH1KLV", "10", "CH1001.CSV", "CANCEL NETAS POR IMPORTE ", "10", 6, 10, "610", "IMPORTE"},
      {"CH2KLV", "24", "CH0002.CSV", "CANCELACIONES EN UNIDADES", "00", 7, 24, "724", "UNIDADES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TestBench bench;
    ASSERT_EQ(runReportOver(bench, c.program, cancellationHours(), hourKeys(c.hour, {ext(key::F1), ext(key::End)})), 0);
    const Cells cells = {{{c.day, c.month}, c.value}, {{32, c.month}, c.value}, {{33, c.month}, "1"},
                         {{34, c.month}, c.value}};
    EXPECT_EQ(bench.readFile(c.exportFile),
              expectedHourExport(c.title, c.shown, cells, {{c.word, c.value}, {"DIAS/VENTA", "1"}, {"PROMED/DIA", c.value}}));
    EXPECT_EQ(bench.at(2, 18, 3), std::string("H") + c.shown);
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimmed(lines[4]), trimmed(placed({{6, "SISTEMA KALVO"}, {36, std::string("HORA: ") + c.shown}, {53, c.title}})));
    EXPECT_EQ(lines[47], "DIAS/VENTA                    1");
  }
}

// A cancellation of a thousandth counts as a day and is summed unchanged; a
// refused name goes back to the hour.
TEST(HourCancellations, SmallValuesKeptAndARefusedNameAsksTheHourAgain) {
  HourStatsBuilder b;
  b.single(H::cancelledAmount, 3, 1, 1, 0.001f).single(H::cancelledAmount, 3, 1, 2, -2);
  TestBench bench;
  ASSERT_EQ(runReportOver(bench, "CH1KLV", b,
                          {Key::chr('0'), Key::chr('3'), Key::chr(' '), Key::chr('A'), enter(), Key::chr(' '),
                           Key::chr('0'), Key::chr('3'), enter(), ext(key::F10), ext(key::End)}),
            0);
  // " A" was refused: the proposal is the default name with the hour again.
  EXPECT_EQ(bench.readFile("CH0301.CSV"),
            expectedHourExport("CANCEL NETAS POR IMPORTE ", "03",
                               {{{1, 1}, "0.0010000000474974513"}, {{2, 1}, "-2"}, {{32, 1}, "-1.9989999999525025"},
                                {{33, 1}, "2"}, {{34, 1}, "-0.9994999999762513"}},
                               {{"IMPORTE", "-1.9989999999525025"}, {"DIAS/VENTA", "2"},
                                {"PROMED/DIA", "-0.9994999999762513"}}));
  EXPECT_EQ(bench.at(7, 25, 31), "Mes Cancelac Dia   Promed  Vmes");
  EXPECT_EQ(bench.at(9, 38, 3), "  2");
}

}  // namespace
}  // namespace klv::test
