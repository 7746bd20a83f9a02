/*
 * Empties a report's month series and matrix before a build, and formats the labels of its day
 * rows.
 */
#include "reports/engine/model/arrays.h"

#include <cstdio>

namespace klv {

std::string DayRowLabel(int day) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3d", day);
  return buf;
}

void ReportArrays::clear(int rows) {
  rowCount = rows;
  // Earlier rows are replaced, not kept, and cell() then throws for a row outside 1 to `rows`.
  annualMatrix.assign(static_cast<std::size_t>(rows), MonthSeries<double>{});
  rowLabels.assign(static_cast<std::size_t>(rows), "   ");
  monthTotal = monthTax = monthCourtesy = monthNet = monthNetWithTax = monthGross = MonthSeries<double>{};
  monthDaysWithSale = MonthSeries<float>{};
  monthAverage = monthVariation = monthCourtesyShare = MonthSeries<double>{};
  monthAmount = MonthSeries<double>{};
  monthCount = MonthSeries<float>{};
}

}  // namespace klv
