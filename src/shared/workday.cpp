#include "shared/workday.h"

#include "shared/dates.h"

namespace klv {

void WidenWorkYear(WorkdayFields& wd) {
  if (wd.workYear.size() != 2) return;
  wd.workYearShort = wd.workYear;
  wd.workYear = WidenYear(wd.workYear);
}

}  // namespace klv
