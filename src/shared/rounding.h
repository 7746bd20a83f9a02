#pragma once
// Rounding of money and averages to hundredths: an exact half goes toward zero.
#include <string>

namespace klv {

struct RoundFields {
  double roundValue = 0;  // in: the value; out: the rounded value in hundredths
  std::string roundText;  // out: the hundredths with two decimals (".05", "123.45")
};

inline constexpr double kRoundingBias = 0.4999999888241291;

// The value in hundredths: value x 100 plus the bias with the value's sign,
// truncated toward zero.
double RoundToCents(double value);
// A value rounded to hundredths (an exact half cent goes toward zero).
double RoundHundredths(double v);
// The two-decimal text of a whole number of hundredths.
std::string CentsText(double cents);
// roundValue -> hundredths, and roundText.
void FormatCents(RoundFields& rf);

}  // namespace klv
