/*
 * Checks rounding to whole cents and the text made from the result; FormatCents and RoundToCents
 * must agree on every row. The bias lies just under one half, so an exact half goes toward zero,
 * for negative amounts too.
 */
#include "shared/rounding.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(Rounding, FormatCentsTable) {
  struct Case {
    double value, cents;
    const char* text;
  } cases[] = {
      {1.005, 100, "1.00"},          // 100.49999999999999 + bias stays below 101
      {2.5, 250, "2.50"},
      {0.005, 0, ".00"},             // an exact half goes toward zero
      {0.125, 12, ".12"},
      {12.345, 1234, "12.34"},
      {0.12500001, 13, ".13"},       // just over the half rounds up
      {0.00500001, 1, ".01"},
      {0.0049999, 0, ".00"},
      {0.05, 5, ".05"},
      {0.1, 10, ".10"},
      {0, 0, ".00"},
      {123.45, 12345, "123.45"},
      {-1.234, -123, "-1.23"},
      {-0.125, -12, "-.12"},
      {-2.5, -250, "-2.50"},
      {-0.00500001, -1, "-.01"},
      {1048576.125, 104857612, "1048576.12"},    // an exact half in a large amount
      {1048576.136, 104857614, "1048576.14"},
      {98765432.1, 9876543210, "98765432.10"},
      {1e12 + 0.25, 100000000000025, "1000000000000.25"},
  };
  for (const auto& k : cases) {
    // FormatCents works in place: it reads the amount and fills in roundValue, in cents, and
    // roundText.
    RoundFields rf{k.value, ""};
    FormatCents(rf);
    EXPECT_EQ(rf.roundValue, k.cents) << k.value;
    EXPECT_EQ(rf.roundText, k.text) << k.value;
    EXPECT_EQ(RoundToCents(k.value), k.cents) << k.value;
  }
}

TEST(Rounding, RoundsUpOnlyPastAboutHalfAndAHundredMillionth) {
  EXPECT_EQ(kRoundingBias, 0.4999999888241291);
  // 0.50000001 cents plus the bias is 0.9999999988, still below 1; the next line's 0.50000002
  // gives 1.0000000088 and becomes one cent.
  EXPECT_EQ(RoundToCents(0.0050000001), 0);
  EXPECT_EQ(RoundToCents(0.0050000002), 1);
}

}  // namespace
}  // namespace klv
