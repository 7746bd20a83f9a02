#include "platform/basic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/errors.h"

namespace klv {

double val(std::string_view text) {
  std::string compact;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i + 1 < text.size() && text[i] == '&') {
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    int base = kind == 'H' ? 16 : 8;
    std::size_t j = (kind == 'H' || kind == 'O') ? i + 2 : i + 1;
    long v = 0;
    for (; j < text.size(); ++j) {
      int d;
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[j])));
      if (c >= '0' && c <= '9') d = c - '0';
      else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else break;
      if (d >= base || v > 0xFFFFF) break;  // past 16 bits: no further digits (no overflow of v)
      v = v * base + d;
    }
    // &H and &O constants are 16-bit: above 32767 they read as negative.
    if (v <= 0xFFFF && v > 0x7FFF) v -= 0x10000;
    return static_cast<double>(v);
  }
  bool digits = false, point = false, exponent = false, expDigits = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n') continue;
    if ((c == '+' || c == '-') && (compact.empty() || (exponent && (compact.back() == 'E')))) {
      compact += c;
    } else if (c >= '0' && c <= '9') {
      compact += c;
      (exponent ? expDigits : digits) = true;
    } else if (c == '.' && !point && !exponent) {
      compact += c;
      point = true;
    } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && !exponent && digits) {
      compact += 'E';
      exponent = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  if (exponent && !expDigits) {
    while (!compact.empty() && (compact.back() == 'E' || compact.back() == '+' || compact.back() == '-'))
      compact.pop_back();
  }
  return std::strtod(compact.c_str(), nullptr);
}

bool fitsInt16(double v) {
  double r = std::nearbyint(v);  // default rounding mode: half to even
  return std::isfinite(v) && r >= -32768.0 && r <= 32767.0;
}

std::int16_t cint(double v) {
  // One rounding for the test and the value; NaN and the infinities fail the test.
  const double r = std::nearbyint(v);  // default rounding mode: half to even
  if (!(r >= -32768.0 && r <= 32767.0)) [[unlikely]]
    throw DosError(dos::Overflow, "Overflow");
  return static_cast<std::int16_t>(r);
}

namespace {
// The shortest digits that give the value back (as a single when maxDigits is
// 7), printed as the language does: unscaled when that takes no more than
// maxDigits digits (1E-07 is .0000001, 1234567 stays), else scaled with a
// signed two-digit exponent (1E+07, 1.5E-08; doubles use D).
std::string shortest(double v, int maxDigits) {
  if (v == 0) return "0";
  char buf[64];
  for (int p = 1; p <= maxDigits; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, v);
    if (maxDigits <= 7 ? static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(v)
                       : std::strtod(buf, nullptr) == v)
      break;
  }
  // buf is [-]d[.ddd]e[+-]xx
  std::string s(buf), sign, digits;
  std::size_t i = 0;
  if (s[0] == '-') { sign = "-"; i = 1; }
  for (; i < s.size() && s[i] != 'e'; ++i)
    if (s[i] != '.') digits += s[i];
  int x = std::atoi(s.c_str() + i + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  const int unscaled = x >= 0 ? std::max(x + 1, n) : -x - 1 + n;
  std::string out;
  if (unscaled <= maxDigits) {
    if (x >= 0) {
      out = digits.substr(0, std::min<std::size_t>(digits.size(), x + 1));
      out.append(static_cast<std::size_t>(std::max(0, x + 1 - n)), '0');
      if (n > x + 1) out += "." + digits.substr(x + 1);
    } else {
      // The language prints 0.5 as .5 and -0.5 as -.5.
      out = "." + std::string(static_cast<std::size_t>(-x - 1), '0') + digits;
    }
  } else {
    out = digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "%c%c%02d", maxDigits <= 7 ? 'E' : 'D', x < 0 ? '-' : '+', x < 0 ? -x : x);
    out += e;
  }
  return sign + out;
}
}  // namespace

std::string strSingle(float v) {
  std::string s = shortest(v, 7);
  return v >= 0 ? " " + s : s;
}

std::string strDouble(double v) {
  std::string s = shortest(v, 16);
  return v >= 0 ? " " + s : s;
}

std::string strInt(long v) { return v >= 0 ? " " + std::to_string(v) : std::to_string(v); }

}  // namespace klv
