/*
 * Builds the date heading and widens the year in place; widen first for a four-digit year in the
 * heading.
 */
#include "shared/workday.h"

#include "shared/dates.h"

namespace klv {

std::string WorkDateHeading(const WorkdayFields& wd) {
  return "FECHA: " + wd.workDay + "-" + wd.workMonthName + "-" + wd.workYear;
}

void WidenWorkYear(WorkdayFields& wd) {
  if (wd.workYear.size() != 2) return;
  wd.workYearShort = wd.workYear;
  wd.workYear = WidenYear(wd.workYear);
}

}  // namespace klv
