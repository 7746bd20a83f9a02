#include "shared/using.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace klv {

namespace {

struct Picture {
  std::string_view prefix, suffix;
  int integerPositions = 0;  // "#" and "," before the point
  int decimals = 0;
  bool point = false;
  bool commas = false;
  bool valid = false;
};

Picture parse(std::string_view pic) {
  Picture p;
  std::size_t start = 0;
  for (; start < pic.size(); ++start) {
    if (pic[start] == '#') break;
    if (pic[start] == '.' && start + 1 < pic.size() && pic[start + 1] == '#') break;
  }
  if (start == pic.size()) return p;
  std::size_t i = start;
  for (; i < pic.size() && (pic[i] == '#' || pic[i] == ','); ++i) {
    ++p.integerPositions;
    if (pic[i] == ',') p.commas = true;
  }
  if (i < pic.size() && pic[i] == '.') {
    p.point = true;
    for (++i; i < pic.size() && pic[i] == '#'; ++i) ++p.decimals;
  }
  p.prefix = pic.substr(0, start);
  p.suffix = pic.substr(i);
  p.valid = true;
  return p;
}

// The magnitude's digits rounded half away from zero to `decimals` places,
// from its decimal form at `significant` digits: integer and fraction digits.
void roundedDigits(double magnitude, int significant, int decimals, std::string& whole, std::string& fraction) {
  // A whole number of at most `significant` digits is its own digits.
  static constexpr double kLimit[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
  if (significant >= 1 && significant <= 16 && magnitude < kLimit[significant] && magnitude == std::floor(magnitude)) {
    const auto n = static_cast<unsigned long long>(magnitude);
    whole = n == 0 ? std::string() : std::to_string(n);
    fraction.assign(static_cast<std::size_t>(std::max(decimals, 0)), '0');
    return;
  }
  // The shortest exact conversion at that precision, as "%.*e" prints it.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, significant - 1).ptr;
  *end = '\0';
  std::string digits;
  digits.reserve(32);
  const char* e = buf;
  for (; *e && *e != 'e'; ++e)
    if (*e >= '0' && *e <= '9') digits += *e;
  const int exponent = *e ? std::atoi(e + 1) : 0;
  int pointPos = exponent + 1;
  if (pointPos <= 0) {
    digits.insert(0, static_cast<std::size_t>(-pointPos), '0');
    pointPos = 0;
  }
  const std::size_t keep = static_cast<std::size_t>(pointPos + decimals);
  if (digits.size() < keep) digits.append(keep - digits.size(), '0');
  if (digits.size() > keep) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t k = keep;
      while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
      if (k == 0) {
        digits.insert(0, "1");
        ++pointPos;
      } else {
        ++digits[k - 1];
      }
    }
  }
  whole = digits.substr(0, static_cast<std::size_t>(pointPos));
  fraction = digits.substr(static_cast<std::size_t>(pointPos));
  const auto nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? std::string() : whole.substr(nz);
}

std::string format(std::string_view picture, double value, int significant) {
  const Picture p = parse(picture);
  if (!p.valid) return std::string(picture);
  std::string whole, fraction;
  roundedDigits(std::fabs(value), significant, p.decimals, whole, fraction);
  const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  const bool negative = value < 0 && !zero;
  if (whole.empty() && p.integerPositions > 0) whole = "0";
  if (p.commas) {
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  }
  std::string number = (negative ? "-" : "") + whole;
  if (p.point) number += "." + fraction;
  const int intWidth = static_cast<int>(whole.size()) + (negative ? 1 : 0);
  std::string out(p.prefix);
  if (intWidth > p.integerPositions) {
    out += "%" + number;
  } else {
    out.append(static_cast<std::size_t>(p.integerPositions - intWidth), ' ');
    out += number;
  }
  out += p.suffix;
  return out;
}

}  // namespace

std::string FormatUsing(std::string_view picture, double value) { return format(picture, value, 16); }
std::string FormatUsing(std::string_view picture, float value) { return format(picture, value, 7); }

}  // namespace klv
