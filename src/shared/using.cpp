#include "shared/using.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace klv {

UsingPicture::UsingPicture(std::string_view pic) : text_(pic) {
  std::size_t start = 0;
  for (; start < pic.size(); ++start) {
    if (pic[start] == '#') break;
    if (pic[start] == '.' && start + 1 < pic.size() && pic[start + 1] == '#') break;
  }
  if (start == pic.size()) return;
  std::size_t i = start;
  for (; i < pic.size() && (pic[i] == '#' || pic[i] == ','); ++i) {
    ++integerPositions_;
    if (pic[i] == ',') commas_ = true;
  }
  if (i < pic.size() && pic[i] == '.') {
    point_ = true;
    for (++i; i < pic.size() && pic[i] == '#'; ++i) ++decimals_;
  }
  prefix_ = pic.substr(0, start);
  suffix_ = pic.substr(i);
  valid_ = true;
}

namespace {

// Ten to the power of each count of significant digits: a whole magnitude
// below it is its own digits.
constexpr double kLimit[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

bool ownDigits(double magnitude, int significant) {
  // Below 1e16 the magnitude converts to an integer and back unchanged exactly when it is whole.
  return significant >= 1 && significant <= 16 && magnitude < kLimit[significant] &&
         static_cast<double>(static_cast<unsigned long long>(magnitude)) == magnitude;
}

// The magnitude's digits rounded half away from zero to `decimals` places,
// from its decimal form at `significant` digits, written into `buf` (which
// holds `room` characters): the integer digits without leading zeros, then
// the `decimals` fraction digits. Returns the start of the digits and sets
// `wholeDigits`; nullptr when `buf` is too small.
const char* roundedDigits(double magnitude, int significant, std::size_t decimals, char* buf, std::size_t room,
                          std::size_t& wholeDigits) {
  // A whole number of at most `significant` digits is its own digits.
  // Below 1e16 the magnitude converts to an integer and back unchanged exactly when it is whole.
  if (ownDigits(magnitude, significant)) {
    if (room < 17 + decimals) return nullptr;
    const auto n = static_cast<unsigned long long>(magnitude);
    wholeDigits = n == 0 ? 0 : static_cast<std::size_t>(std::to_chars(buf, buf + 17, n).ptr - buf);
    std::fill_n(buf + wholeDigits, decimals, '0');
    return buf;
  }
  // The exact conversion at that precision, as "%.*e" prints it: its digits
  // and its exponent (none for a value that is not a number).
  char sci[64];
  const auto end = std::to_chars(sci, sci + sizeof sci - 1, magnitude, std::chars_format::scientific, significant - 1).ptr;
  *end = '\0';
  char mantissa[64];
  std::size_t given = 0;
  const char* e = sci;
  for (; *e && *e != 'e'; ++e)
    if (*e >= '0' && *e <= '9') mantissa[given++] = *e;
  const int exponent = *e ? std::atoi(e + 1) : 0;
  // The digits from the first integer position: zeros before a fraction.
  const std::size_t zeros = exponent + 1 < 0 ? static_cast<std::size_t>(-(exponent + 1)) : 0;
  const std::size_t pointPos = exponent + 1 < 0 ? 0 : static_cast<std::size_t>(exponent + 1);
  const std::size_t keep = pointPos + decimals;
  // One place in front for a carry out of the first digit.
  if (room < 1 + std::max(keep, zeros + given) + 1) return nullptr;
  char* digits = buf + 1;
  std::fill_n(digits, zeros, '0');
  std::copy_n(mantissa, given, digits + zeros);
  std::size_t count = zeros + given;
  if (count < keep) std::fill_n(digits + count, keep - count, '0');
  std::size_t wholeEnd = pointPos;
  if (count > keep) {
    const bool up = digits[keep] >= '5';
    if (up) {
      std::size_t k = keep;
      while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
      if (k == 0) {
        *--digits = '1';
        ++wholeEnd;
      } else {
        ++digits[k - 1];
      }
    }
  }
  std::size_t lead = 0;
  while (lead < wholeEnd && digits[lead] == '0') ++lead;
  wholeDigits = wholeEnd - lead;
  return digits + lead;
}

}  // namespace

// A value laid out through a picture: its length known before it is written.
class UsingLayout {
 public:
  UsingLayout(const UsingPicture& p, double value, int significant) : p_(p) {
    const auto decimals = static_cast<std::size_t>(p.decimals_);
    std::size_t wholeDigits = 0;
    const char* digits = roundedDigits(std::fabs(value), significant, decimals, local_, sizeof local_, wholeDigits);
    if (!digits) {
      large_.resize(400 + 2 * decimals);
      digits = roundedDigits(std::fabs(value), significant, decimals, large_.data(), large_.size(), wholeDigits);
    }
    fraction_ = std::string_view(digits + wholeDigits, decimals);
    whole_ = std::string_view(digits, wholeDigits);
    const bool zero = whole_.empty() && fraction_.find_first_not_of('0') == std::string_view::npos;
    negative_ = value < 0 && !zero;
    if (whole_.empty() && p.integerPositions_ > 0) whole_ = "0";
    // The integer digits with a separator before each group of three.
    commas_ = p.commas_ && whole_.size() > 3 ? (whole_.size() - 1) / 3 : 0;
    lead_ = whole_.size() - 3 * commas_;
    intWidth_ = static_cast<int>(whole_.size() + commas_) + (negative_ ? 1 : 0);
    overflow_ = intWidth_ > p.integerPositions_;
    intField_ = overflow_ ? 1 + static_cast<std::size_t>(intWidth_) : static_cast<std::size_t>(p.integerPositions_);
  }

  std::size_t size() const {
    return p_.prefix_.size() + intField_ + (p_.point_ ? 1 + fraction_.size() : 0) + p_.suffix_.size();
  }

  // Writes size() characters at o.
  void write(char* o) const {
    // Short runs, copied a character at a time.
    auto put = [&o](std::string_view t) {
      for (char c : t) *o++ = c;
    };
    put(p_.prefix_);
    if (overflow_)
      *o++ = '%';
    else
      for (int i = intWidth_; i < p_.integerPositions_; ++i) *o++ = ' ';
    if (negative_) *o++ = '-';
    put(whole_.substr(0, lead_));
    for (std::size_t at = lead_; at < whole_.size(); at += 3) {
      *o++ = ',';
      put(whole_.substr(at, 3));
    }
    if (p_.point_) {
      *o++ = '.';
      put(fraction_);
    }
    put(p_.suffix_);
  }

 private:
  const UsingPicture& p_;
  char local_[512];
  std::string large_;
  std::string_view whole_, fraction_;
  bool negative_ = false, overflow_ = false;
  std::size_t commas_ = 0, lead_ = 0, intField_ = 0;
  int intWidth_ = 0;
};

bool UsingPicture::appendWhole(std::string& out, double value, std::size_t room) const {
  // The common cell: a whole number in a field without decimals, laid out
  // as UsingLayout lays it out.
  char digits[24];
  const auto n = static_cast<unsigned long long>(std::fabs(value));
  std::size_t count = n == 0 ? 0 : static_cast<std::size_t>(std::to_chars(digits, digits + 20, n).ptr - digits);
  const bool negative = value < 0 && n != 0;
  if (count == 0 && integerPositions_ > 0) digits[count++] = '0';
  const std::size_t commas = commas_ && count > 3 ? (count - 1) / 3 : 0;
  const int intWidth = static_cast<int>(count + commas) + (negative ? 1 : 0);
  const bool overflow = intWidth > integerPositions_;
  const std::size_t field = overflow ? 1 + static_cast<std::size_t>(intWidth) : static_cast<std::size_t>(integerPositions_);
  const std::size_t size = prefix_.size() + field + suffix_.size();
  if (size > room) return false;
  const std::size_t at = out.size();
  out.resize(at + size);
  char* o = out.data() + at;
  o = std::copy(prefix_.begin(), prefix_.end(), o);
  if (overflow)
    *o++ = '%';
  else
    o = std::fill_n(o, integerPositions_ - intWidth, ' ');
  if (negative) *o++ = '-';
  const std::size_t lead = count - 3 * commas;
  o = std::copy_n(digits, lead, o);
  for (std::size_t d = lead; d < count; d += 3) {
    *o++ = ',';
    o = std::copy_n(digits + d, 3, o);
  }
  std::copy(suffix_.begin(), suffix_.end(), o);
  return true;
}

std::string UsingPicture::format(double value, int significant) const {
  if (!valid_) return std::string(text_);
  const UsingLayout laid(*this, value, significant);
  std::string out(laid.size(), ' ');
  laid.write(out.data());
  return out;
}

bool UsingPicture::appendWithin(std::string& out, double value, int significant, std::size_t room) const {
  if (!valid_) {
    if (text_.size() > room) return false;
    out += text_;
    return true;
  }
  if (!point_ && ownDigits(std::fabs(value), significant)) return appendWhole(out, value, room);
  const UsingLayout laid(*this, value, significant);
  const std::size_t n = laid.size();
  if (n > room) return false;
  const std::size_t at = out.size();
  out.resize(at + n);
  laid.write(out.data() + at);
  return true;
}

std::string UsingPicture::format(double value) const { return format(value, 16); }
std::string UsingPicture::format(float value) const { return format(value, 7); }
bool UsingPicture::appendWithin(std::string& out, double value, std::size_t room) const {
  return appendWithin(out, value, 16, room);
}
bool UsingPicture::appendWithin(std::string& out, float value, std::size_t room) const {
  return appendWithin(out, value, 7, room);
}

std::string FormatUsing(std::string_view picture, double value) { return UsingPicture(picture).format(value); }
std::string FormatUsing(std::string_view picture, float value) { return UsingPicture(picture).format(value); }

bool AppendUsingWithin(std::string& out, std::string_view picture, double value, std::size_t room) {
  return UsingPicture(picture).appendWithin(out, value, room);
}
bool AppendUsingWithin(std::string& out, std::string_view picture, float value, std::size_t room) {
  return UsingPicture(picture).appendWithin(out, value, room);
}

}  // namespace klv
