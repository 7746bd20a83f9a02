#include "platform/basic.h"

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
      if (d >= base) break;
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
  if (!fitsInt16(v)) throw DosError(dos::Overflow, "Overflow");
  return static_cast<std::int16_t>(std::nearbyint(v));
}

namespace {
std::string shortest(double v, int maxDigits) {
  char buf[64];
  for (int p = 1; p <= maxDigits; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, v);
    if (maxDigits <= 7 ? static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(v)
                       : std::strtod(buf, nullptr) == v)
      break;
  }
  std::string s(buf);
  // The language prints 0.5 as .5 and -0.5 as -.5.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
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
