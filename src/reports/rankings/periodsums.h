#pragma once
// The day, month-to-date and year-to-date sums of one entity's year arrays
// (units and amount, one single a day slot): which days count, and their sums
// as the program adds them, slot by slot in order.
#include <array>
#include <cstdint>

namespace klv {

struct Period {
  double units = 0, amount = 0;
  int days = 0;
};

// How a day is taken: its units rounded to hundredths or as stored; it counts
// by its amount, or by its units and, with the amount filter, its amount.
struct DayRule {
  bool roundedUnits = false, byAmount = false, amountFilter = false;
};

// Units rounded to hundredths.
double roundedHundredths(double v);

// A day, or a period's sums, enters a list.
constexpr bool periodCounts(const DayRule& rule, double units, double amount) {
  if (rule.byAmount) return amount != 0;
  return units != 0 && (!rule.amountFilter || amount != 0);
}

// The sums of one record: [0] the day (slot `last`), [1] the month from slot
// monthStart to last, [2] the year from slot 1 to last. amounts and units
// point at the first slot of each year array (little-endian singles).
using PeriodSums = std::array<Period, 3> (*)(const std::uint8_t* amounts, const std::uint8_t* units, int last,
                                             int monthStart);
// wideLanes: several slots at a time where the processor can and the sums
// come out the same (false: always slot by slot, as the tests compare).
PeriodSums periodSumsFor(const DayRule& rule, bool wideLanes = true);

}  // namespace klv
