// The period sums of a record, however they are added, against each period's
// days added in slot order: the same bits for every rule, date and kind of data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "reports/rankings/periodsums.h"

namespace klv {
namespace {

// Twelve months of 31 slots, numbered from 1: slot = (month - 1) * 31 + day, so 15 March is 2 * 31
// + 15 = 77.
constexpr int kSlots = 372;

// Each slot is a four-byte single at offset 4 * (slot - 1), moved with memcpy because the byte
// vectors hold no float objects. Slots that are not set stay zero.
struct YearArrays {
  std::vector<std::uint8_t> amounts = std::vector<std::uint8_t>(4 * kSlots), units = amounts;
  void set(int slot, float amount, float unitCount) {
    std::memcpy(amounts.data() + 4 * (slot - 1), &amount, 4);
    std::memcpy(units.data() + 4 * (slot - 1), &unitCount, 4);
  }
};

// The reference result: one plain pass in ascending slots, where p[0] is the day, p[1] the month
// to date and p[2] the year to date.
std::array<Period, 3> inSlotOrder(const DayRule& rule, const YearArrays& y, int last, int monthStart) {
  std::array<Period, 3> p{};
  for (int s = 1; s <= last; ++s) {
    float a, u;
    std::memcpy(&a, y.amounts.data() + 4 * (s - 1), 4);
    std::memcpy(&u, y.units.data() + 4 * (s - 1), 4);
    const double amount = a, units = rule.roundedUnits ? roundedHundredths(u) : static_cast<double>(u);
    // The rule judges the units after rounding, so 0.004 counts as zero units when roundedUnits is
    // set.
    if (!periodCounts(rule, units, amount)) continue;
    // For 15 March, last is 77 and monthStart 63: slot 10 goes to the year, slot 70 to month and
    // year, slot 77 to all three.
    for (int n = 0; n < 3; ++n)
      if (n == 2 || (n == 1 && s >= monthStart) || s == last) p[n].units += units, p[n].amount += amount, ++p[n].days;
  }
  return p;
}

// Comparing bytes tells -0.0 from 0.0 and accepts a NaN that equals the expected one bit for bit;
// == would do the opposite in both cases.
bool sameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

TEST(PeriodSums, EveryWayOfAddingGivesTheSlotOrderSums) {
  std::uint32_t seed = 7;
  auto next = [&](std::uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    // The low eight bits are dropped because the low bits of such a generator repeat after short
    // cycles.
    return (seed >> 8) % m;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Data {
    const char* name;
    std::function<void(YearArrays&, int)> fill;  // slot s
  };
  const std::vector<Data> data = {
      {"whole units and amounts, some days empty",
       [&](YearArrays& y, int s) {
         if (next(4)) y.set(s, static_cast<float>(10 + next(500)), static_cast<float>(next(20)));
       }},
      {"cents, returns and days with units but no amount",
       [&](YearArrays& y, int s) {
         const float cents = static_cast<float>(next(20000)) / 100 - 20;
         y.set(s, next(5) ? cents : 0.0f, static_cast<float>(next(7)) - 1 + (next(3) ? 0.0f : 0.25f));
       }},
      // A sum that rounds: in slot order the 1 is lost, in another it is kept.
      {"a spread wider than the exact sums allow",
       [&](YearArrays& y, int s) {
         // Doubles near 1e20 lie 16384 apart, so 1e20 + 1 stays 1e20 and slot 9 brings the sum to
         // 0; adding slots 1 and 9 first would leave 1.
         const float v = s == 1 ? 1e20f : s == 2 ? 1.0f : s == 9 ? -1e20f : 0.0f;
         y.set(s, v, v);
       }},
      {"zeros of both signs, subnormals, infinities and NaN",
       [&](YearArrays& y, int s) {
         const float odd[] = {-0.0f, 0.0f, 1e-45f, 3.0f, -7.5f, inf, -inf, nan};
         const bool special = s % 5 == 0;
         y.set(s, special ? odd[next(8)] : static_cast<float>(next(100)), special ? odd[next(8)] : static_cast<float>(next(3)));
       }},
      {"one NaN among whole numbers",
       [&](YearArrays& y, int s) { y.set(s, s == 40 ? nan : static_cast<float>(next(50)), s == 41 ? nan : 1.0f); }},
      {"huge values and an infinity",
       [&](YearArrays& y, int s) { y.set(s, s == 3 ? inf : 1e35f, s == 5 ? -inf : 3e35f); }},
      {"one value that spans the whole exact range",
       [&](YearArrays& y, int s) { y.set(s, s == 200 ? 524288.0f : 1.0f, s == 1 ? 1.0f / 1024 : 512.0f); }},
  };
  struct Date {
    int month, day;
  };
  for (const Data& d : data) {
    YearArrays y;
    for (int s = 1; s <= kSlots; ++s) d.fill(y, s);
    // On 1 January the three periods share slot 1; 31 December reaches slot 372, the end of the
    // arrays.
    for (const Date date : {Date{1, 1}, Date{1, 9}, Date{3, 15}, Date{6, 30}, Date{12, 31}}) {
      const int last = (date.month - 1) * 31 + date.day, monthStart = (date.month - 1) * 31 + 1;
      for (int r = 0; r < 8; ++r) {
        // The bits of r run through the eight rules: r = 5 is rounded units with the amount
        // filter, not by amount.
        const DayRule rule{.roundedUnits = (r & 4) != 0, .byAmount = (r & 2) != 0, .amountFilter = (r & 1) != 0};
        const auto want = inSlotOrder(rule, y, last, monthStart);
        for (bool wide : {true, false}) {
          const auto got = periodSumsFor(rule, wide)(y.amounts.data(), y.units.data(), last, monthStart);
          for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(testing::Message() << d.name << ", " << date.month << "/" << date.day << ", rule " << r
                                            << (wide ? " wide" : " slot by slot") << ", period " << n);
            EXPECT_TRUE(sameBits(got[n].units, want[n].units)) << got[n].units << " " << want[n].units;
            EXPECT_TRUE(sameBits(got[n].amount, want[n].amount)) << got[n].amount << " " << want[n].amount;
            // A counted slot of zeros leaves the sums as they were, so the number of days is
            // compared as well.
            EXPECT_EQ(got[n].days, want[n].days);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace klv
