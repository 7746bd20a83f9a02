/*
 * Expands a two-digit year once: "26" becomes "2026", "80" becomes "1980".
 */
#include "shared/workday.h"

namespace klv {

void WidenWorkYear(WorkdayFields& wd) {
  if (wd.workYear.size() != 2) return;
  wd.workYearShort = wd.workYear;
  wd.workYear = (wd.workYear < "80" ? "20" : "19") + wd.workYear;
}

}  // namespace klv
