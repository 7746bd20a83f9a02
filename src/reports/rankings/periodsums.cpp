#include "reports/rankings/periodsums.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#endif
#endif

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

#if defined(__x86_64__)
// The same sums eight slots at a time, when no sum can round. Every counted
// single is a whole multiple of the unit in the last place of the smallest
// one, 2^(e - 150) for its biased exponent e (1 for a subnormal); when the
// largest has an exponent at most 19 above that, a sum of up to 372 of them
// stays below 2^53 such units, so every sum that the slot-by-slot order
// makes, and every other, is exact, and all orders give the same bits. With
// a wider spread, or an infinity or NaN counted, there is no result, and the
// slot-by-slot sums are taken.
#define KLV_AVX2 __attribute__((target("avx2")))

// The largest magnitude, and the smallest one that is not 0 less 1 (0 less 1
// wraps to the largest unsigned value, above them all), as integers:
// magnitudes order as their bits do, NaN above infinity.
struct Spread {
  __m256i largest, smallestLess1;
};

KLV_AVX2 inline Spread noSpread() { return {_mm256_setzero_si256(), _mm256_set1_epi32(-1)}; }

KLV_AVX2 inline void track(__m256 v, Spread& spread) {
  const __m256i bits = _mm256_and_si256(_mm256_castps_si256(v), _mm256_set1_epi32(0x7FFFFFFF));
  spread.largest = _mm256_max_epi32(spread.largest, bits);
  spread.smallestLess1 = _mm256_min_epu32(spread.smallestLess1, _mm256_sub_epi32(bits, _mm256_set1_epi32(1)));
}

KLV_AVX2 inline double total(__m256d x, __m256d y) {
  double d[8];
  _mm256_storeu_pd(d, x);
  _mm256_storeu_pd(d + 4, y);
  return ((d[0] + d[1]) + (d[2] + d[3])) + ((d[4] + d[5]) + (d[6] + d[7]));
}

// Slots [from, to) in eight lanes.
template <bool ByAmount, bool Filter>
KLV_AVX2 Period laneSums(const std::uint8_t* amounts, const std::uint8_t* units, int from, int to, Spread& unitsSpreadOut,
                         Spread& amountSpreadOut) {
  Spread unitsSpread = unitsSpreadOut, amountSpread = amountSpreadOut;  // in registers while the loop runs
  __m256d units0 = _mm256_setzero_pd(), units1 = units0, amount0 = units0, amount1 = units0;
  __m256i days = _mm256_setzero_si256();
  const __m256 zero = _mm256_setzero_ps();
  for (int s = from; s < to; s += 8) {
    const auto* pa = reinterpret_cast<const float*>(amounts + 4 * (s - 1));
    const auto* pu = reinterpret_cast<const float*>(units + 4 * (s - 1));
    __m256 a, u;
    if (s + 8 <= to) {
      a = _mm256_loadu_ps(pa);
      u = _mm256_loadu_ps(pu);
    } else {
      // The last slots, then days of no units and no amount (never counted):
      // nothing past the last slot is read.
      const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(to - s), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
      a = _mm256_maskload_ps(pa, lanes);
      u = _mm256_maskload_ps(pu, lanes);
    }
    // Not equal, unordered: true for NaN, as != is.
    __m256 counted = _mm256_cmp_ps(ByAmount ? a : u, zero, _CMP_NEQ_UQ);
    if (!ByAmount && Filter) counted = _mm256_and_ps(counted, _mm256_cmp_ps(a, zero, _CMP_NEQ_UQ));
    a = _mm256_and_ps(a, counted);
    u = _mm256_and_ps(u, counted);
    days = _mm256_sub_epi32(days, _mm256_castps_si256(counted));  // a counted lane is all ones: -1
    track(a, amountSpread);
    track(u, unitsSpread);
    amount0 = _mm256_add_pd(amount0, _mm256_cvtps_pd(_mm256_castps256_ps128(a)));
    amount1 = _mm256_add_pd(amount1, _mm256_cvtps_pd(_mm256_extractf128_ps(a, 1)));
    units0 = _mm256_add_pd(units0, _mm256_cvtps_pd(_mm256_castps256_ps128(u)));
    units1 = _mm256_add_pd(units1, _mm256_cvtps_pd(_mm256_extractf128_ps(u, 1)));
  }
  unitsSpreadOut = unitsSpread;
  amountSpreadOut = amountSpread;
  std::int32_t d[8];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), days);
  int counted = 0;
  for (std::int32_t x : d) counted += x;
  return {total(units0, units1), total(amount0, amount1), counted};
}

KLV_AVX2 inline bool anyOrder(const Spread& spread) {
  std::uint32_t high[8], low[8];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(high), spread.largest);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(low), spread.smallestLess1);
  const int e = static_cast<int>(*std::max_element(high, high + 8) >> 23);
  const int f = std::max(1, static_cast<int>((*std::min_element(low, low + 8) + 1) >> 23));
  return e == 0 || (e < 255 && e - f <= 19);  // e 0: nothing but zeros and subnormals
}

template <bool ByAmount, bool Filter>
KLV_AVX2 std::array<Period, 3> exactSumsFor(const std::uint8_t* amounts, const std::uint8_t* units, int last,
                                            int monthStart) {
  if (last >= 1) {
    Spread unitsSpread = noSpread(), amountSpread = noSpread();
    const Period before =
        laneSums<ByAmount, Filter>(amounts, units, 1, std::min(monthStart, last), unitsSpread, amountSpread);
    const Period month =
        laneSums<ByAmount, Filter>(amounts, units, std::max(1, monthStart), last, unitsSpread, amountSpread);
    const Period day = laneSums<ByAmount, Filter>(amounts, units, last, last + 1, unitsSpread, amountSpread);
    if (anyOrder(unitsSpread) && anyOrder(amountSpread)) {
      // Exact, so grouped in any way: the day, the month up to it, the year.
      std::array<Period, 3> p{};
      p[0] = day;
      p[1] = {month.units + day.units, month.amount + day.amount, month.days + day.days};
      p[2] = {before.units + p[1].units, before.amount + p[1].amount, before.days + p[1].days};
      return p;
    }
  }
  return sumsFor<false, ByAmount, Filter>(amounts, units, last, monthStart);
}

constexpr PeriodSums kExactPeriodSums[4] = {exactSumsFor<false, false>, exactSumsFor<false, true>,
                                            exactSumsFor<true, false>, exactSumsFor<true, true>};
#endif

// By rounded x 4 + by amount x 2 + filter.
constexpr PeriodSums kPeriodSums[8] = {
    sumsFor<false, false, false>, sumsFor<false, false, true>, sumsFor<false, true, false>, sumsFor<false, true, true>,
    sumsFor<true, false, false>,  sumsFor<true, false, true>,  sumsFor<true, true, false>,  sumsFor<true, true, true>};

}  // namespace

double roundedHundredths(double v) { return RoundToCents(v) / 100; }

#if defined(__x86_64__)
namespace {
// The C library's reading of the processor, taken at its start: asking the
// processor again costs a program in a virtual machine more than its pass.
bool hasAvx2() {
#if defined(CPU_FEATURE_ACTIVE)
  return CPU_FEATURE_ACTIVE(AVX2);
#else
  return __builtin_cpu_supports("avx2");
#endif
}
}  // namespace
#endif

PeriodSums periodSumsFor(const DayRule& rule, bool wideLanes) {
#if defined(__x86_64__)
  // Rounded units are not singles: they are always added slot by slot.
  if (wideLanes && !rule.roundedUnits && hasAvx2())
    return kExactPeriodSums[rule.byAmount * 2 + rule.amountFilter];
#endif
  return kPeriodSums[rule.roundedUnits * 4 + rule.byAmount * 2 + rule.amountFilter];
}

}  // namespace klv
