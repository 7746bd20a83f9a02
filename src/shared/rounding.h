#pragma once
// Rounding of money and averages to hundredths: an exact half goes toward zero.
#include <cmath>
#include <string>

namespace klv {

struct RoundFields {
  double roundValue = 0;  // in: the value; out: the rounded value in hundredths
  std::string roundText;  // out: the hundredths with two decimals (".05", "123.45")
};

inline constexpr double kRoundingBias = 0.4999999888241291;

// The value in hundredths: value x 100 plus the bias with the value's sign,
// truncated toward zero. Kept in double, step by step, so that no fused
// operation changes the result; inline, for the passes that round every cell.
inline double RoundToCents(double value) {
  const double scaled = value * 100.0;
  const double biased = value < 0 ? scaled - kRoundingBias : scaled + kRoundingBias;
  return std::trunc(biased);
}
// A value rounded to hundredths (an exact half cent goes toward zero).
inline double RoundHundredths(double v) { return RoundToCents(v) / 100; }
// The two-decimal text of a whole number of hundredths.
std::string CentsText(double cents);
// roundValue -> hundredths, and roundText.
void FormatCents(RoundFields& rf);

}  // namespace klv
