#include "reports/rankings/periodsums.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "shared/rounding.h"

namespace klv {
namespace {

static_assert(std::endian::native == std::endian::little, "the year arrays are read as little-endian singles");

// Slot by slot, as each period adds them, for one way of taking a day (the
// rule's flags as constants, so that the loop tests nothing else).
template <bool Rounded, bool ByAmount, bool Filter>
std::array<Period, 3> sumsFor(const std::uint8_t* amounts, const std::uint8_t* units, int last, int monthStart) {
  constexpr DayRule rule{Rounded, ByAmount, Filter};
  std::array<Period, 3> p{};
  // A slot that does not count adds nothing: +0 leaves every sum as it is
  // (a sum that starts at +0 is never -0).
  auto add = [&](int s, Period& to) {
    float a, u;
    std::memcpy(&a, amounts + 4 * (s - 1), 4);
    std::memcpy(&u, units + 4 * (s - 1), 4);
    const double amount = a, dayUnits = Rounded ? roundedHundredths(u) : static_cast<double>(u);
    const bool c = periodCounts(rule, dayUnits, amount);
    to.units += c ? dayUnits : 0.0;
    to.amount += c ? amount : 0.0;
    to.days += c;
  };
  // Slots before the month add to the year; from the month's first day to
  // the month and the year; the day to all three.
  for (int s = 1; s < std::min(monthStart, last); ++s) add(s, p[2]);
  for (int s = std::max(1, monthStart); s < last; ++s) {
    add(s, p[1]);
    add(s, p[2]);
  }
  if (last >= 1)
    for (Period& to : p) add(last, to);
  return p;
}

// By rounded x 4 + by amount x 2 + filter.
constexpr PeriodSums kPeriodSums[8] = {
    sumsFor<false, false, false>, sumsFor<false, false, true>, sumsFor<false, true, false>, sumsFor<false, true, true>,
    sumsFor<true, false, false>,  sumsFor<true, false, true>,  sumsFor<true, true, false>,  sumsFor<true, true, true>};

}  // namespace

double roundedHundredths(double v) { return RoundToCents(v) / 100; }

PeriodSums periodSumsFor(const DayRule& rule) {
  return kPeriodSums[rule.roundedUnits * 4 + rule.byAmount * 2 + rule.amountFilter];
}

}  // namespace klv
