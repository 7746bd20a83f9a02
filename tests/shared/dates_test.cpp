/*
 * Runs the date check and the month lookup through tables of good and bad YYMMDD texts. Both take
 * and return everything in one DateFields, so each row starts from a fresh one. The check splits
 * six digits into pairs and then tests their ranges, while the lookup reads only the month
 * characters.
 */
#include "shared/dates.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(Dates, CheckDateTable) {
  struct Case {
    std::string date;
    int error;
    bool pairsSet;
  } cases[] = {
      {"940105", 0, true},   {"991231", 0, true},  {"000101", 0, true},
      {"940231", 0, true},   // the month's own length is not tested
      {"960229", 0, true},   {"950229", 0, true},  // leap year or not
      {"941301", 1, true},   {"940132", 1, true},  {"940100", 1, true}, {"940001", 1, true},
      {"9401051", 0, true},  // characters after the sixth are not looked at
      {"9401 5", 1, false},  {"94015", 1, false},  {"", 1, false},     {"      ", 1, false},
      {"9A0105", 1, false},  {"94-105", 1, false}, {"94o105", 1, false},
  };
  for (const auto& k : cases) {
    DateFields df;
    // Values no call would produce: "xx" must survive when the text is not six digits, and the 7
    // must always be overwritten.
    df.yearText = df.monthText = df.dayText = "xx";
    df.dateText = k.date;
    df.dateError = 7;
    CheckDateYYMMDD(df);
    EXPECT_EQ(df.dateError, k.error) << '"' << k.date << '"';
    if (k.pairsSet) {
      EXPECT_EQ(df.yearText + df.monthText + df.dayText, k.date.substr(0, 6)) << k.date;
    } else {
      EXPECT_EQ(df.yearText + df.monthText + df.dayText, "xxxxxx") << k.date;
    }
  }
}

// The month is characters 3 and 4 read as a number, so "94-105" gives -1 and "94AB05" gives 0.
// Both fall outside 1-12 and yield three blanks.
TEST(Dates, MonthAbbrevTable) {
  struct Case {
    std::string date;
    int number;
    std::string text;
  } cases[] = {
      {"941205", 12, "Dic"}, {"940105", 1, "Ene"}, {"940605", 6, "Jun"}, {"940905", 9, "Sep"},
      {"941305", 13, "   "},  // outside 1-12: blanks, no crash
      {"940005", 0, "   "},   {"949905", 99, "   "}, {"94AB05", 0, "   "}, {"94", 0, "   "},
      {"", 0, "   "},        {"94-105", -1, "   "},
  };
  for (const auto& k : cases) {
    DateFields df;
    df.dateText = k.date;
    GetMonthAbbrev(df);
    EXPECT_EQ(df.monthNumber, k.number) << k.date;
    EXPECT_EQ(df.monthText, k.text) << k.date;
  }
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthAbbrev(m), std::string(kMonthAbbrevs).substr(3 * m - 3, 3));
}

}  // namespace
}  // namespace klv
