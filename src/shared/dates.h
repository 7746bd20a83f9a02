#pragma once
// Dates typed or read as six digits, year, month and day.
#include <string>
#include <string_view>

namespace klv {

struct DateFields {
  std::string dateText;   // in: yymmdd
  std::string yearText;   // out of the check
  std::string monthText;  // out of the check (digits); of GetMonthAbbrev (3 letters)
  std::string dayText;
  int monthNumber = 0;    // out of GetMonthAbbrev
  int dateError = 0;      // out of the check: 0 valid, 1 invalid
};

inline constexpr const char* kMonthAbbrevs = "EneFebMarAbrMayJunJulAgoSepOctNovDic";

// dateError 0 when the first six characters are digits, the month "01"-"12"
// and the day "01"-"31" (the month's own length is not tested); the three pairs
// are set whenever the six characters are digits.
void CheckDateYYMMDD(DateFields& df);
// monthNumber = value of characters 3-4; monthText = its abbreviation, three
// blanks for a month outside 1-12.
void GetMonthAbbrev(DateFields& df);
// The abbreviation of month 1-12, three blanks otherwise.
std::string MonthAbbrev(int month);
// A two-digit year widened with the pivot 80: "20" before one below "80",
// else "19".
std::string WidenYear(const std::string& yy);

}  // namespace klv
