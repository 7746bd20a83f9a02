/*
 * Checks six-digit dates typed as year, month and day, and turns their month and year into display
 * text, working on pairs of characters rather than on a calendar.
 */
#include "shared/dates.h"

#include "platform/basic.h"

namespace klv {

void CheckDateYYMMDD(DateFields& df) {
  const std::string& d = df.dateText;
  if (d.size() < 6) {
    df.dateError = 1;
    return;
  }
  for (int i = 0; i < 6; ++i) {
    if (d[i] < '0' || d[i] > '9') {
      df.dateError = 1;
      return;
    }
  }
  df.yearText = d.substr(0, 2);
  df.monthText = d.substr(2, 2);
  df.dayText = d.substr(4, 2);
  // Both sides are two digits, so text order is also numeric order.
  const bool monthOk = df.monthText >= "01" && df.monthText <= "12";
  const bool dayOk = df.dayText >= "01" && df.dayText <= "31";
  df.dateError = monthOk && dayOk ? 0 : 1;
}

std::string MonthAbbrev(int month) {
  if (month < 1 || month > 12) return "   ";
  // Month 4 starts at offset 3 * 4 - 3 = 9, which gives "Abr".
  return std::string(kMonthAbbrevs).substr(static_cast<std::size_t>(3 * month - 3), 3);
}

// "79" becomes "2079" and "80" becomes "1980"; the comparison is on text, so yy must already be
// two digits.
std::string WidenYear(const std::string& yy) { return (yy < "80" ? "20" : "19") + yy; }

void GetMonthAbbrev(DateFields& df) {
  const std::string digits = df.dateText.size() > 2 ? df.dateText.substr(2, 2) : std::string();
  // Two characters: the value is a small number (a fraction such as "1." counts whole).
  df.monthNumber = static_cast<int>(val(digits));
  df.monthText = MonthAbbrev(df.monthNumber);
}

}  // namespace klv
