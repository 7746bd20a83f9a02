#include "shared/rounding.h"

#include <cmath>
#include <cstdio>

namespace klv {

std::string CentsText(double cents) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(cents));
  std::string digits = buf;
  if (digits.size() == 1) digits.insert(0, "0");
  std::string out = cents < 0 ? "-" : "";
  out += digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  return out;
}

void FormatCents(RoundFields& rf) {
  rf.roundValue = RoundToCents(rf.roundValue);
  rf.roundText = CentsText(rf.roundValue);
}

}  // namespace klv
