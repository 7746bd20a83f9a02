#pragma once
// Numbers formatted through a picture, as the programs' PRINT USING does:
// a numeric field of "#" digit positions, "," (thousands separators; each
// counts as a position) and one "." (decimal point), with literal text before
// and after it ("HOJA: ###", "###.#%").
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace klv {

// A picture parsed once, for a caller that puts many values through it. It
// keeps views into the picture's text, which must outlive it. Its format and
// appendWithin give exactly the text of FormatUsing and AppendUsingWithin.
class UsingPicture {
 public:
  explicit UsingPicture(std::string_view picture);

  std::string format(double value) const;
  std::string format(float value) const;
  bool appendWithin(std::string& out, double value, std::size_t room) const;
  bool appendWithin(std::string& out, float value, std::size_t room) const;
  template <std::integral T>
  bool appendWithin(std::string& out, T value, std::size_t room) const {
    return appendWithin(out, static_cast<double>(value), room);
  }
  std::string_view text() const { return text_; }

 private:
  friend class UsingLayout;
  std::string format(double value, int significant) const;
  bool appendWithin(std::string& out, double value, int significant, std::size_t room) const;
  // A whole value of no more digits than are significant, in a field without decimals.
  bool appendWhole(std::string& out, double value, std::size_t room) const;

  std::string_view text_, prefix_, suffix_;
  int integerPositions_ = 0;  // "#" and "," before the point
  int decimals_ = 0;
  bool point_ = false;
  bool commas_ = false;
  bool valid_ = false;  // a numeric field found
};

// The value rounded half away from zero to the field's decimals (taken at the
// 16 significant digits a double prints with), right-aligned in the field; the
// sign takes a position. A value too wide for the field prints as "%" followed
// by the number, wider than the field (FormatUsingWithin keeps a cell to its
// room). A picture without a numeric field comes back as it is.
std::string FormatUsing(std::string_view picture, double value);
// A single-precision value, taken at the 7 significant digits a single prints with.
std::string FormatUsing(std::string_view picture, float value);
// Whole numbers (16-bit fields, counts) print as doubles.
template <std::integral T>
std::string FormatUsing(std::string_view picture, T value) {
  return FormatUsing(picture, static_cast<double>(value));
}

// The value through the picture for a cell of `room` columns (the picture's
// own width and the free columns after it, up to the next cell or an edge):
// its text, the "%" form included, when that fits the room; nothing when it
// would run into what stands beside it, so the caller writes its overflow text.
// AppendUsingWithin: the same text appended to out when it fits the room;
// false (out as it was) when it does not.
bool AppendUsingWithin(std::string& out, std::string_view picture, double value, std::size_t room);
bool AppendUsingWithin(std::string& out, std::string_view picture, float value, std::size_t room);
template <std::integral T>
bool AppendUsingWithin(std::string& out, std::string_view picture, T value, std::size_t room) {
  return AppendUsingWithin(out, picture, static_cast<double>(value), room);
}
template <class T>
std::optional<std::string> FormatUsingWithin(std::string_view picture, T value, std::size_t room) {
  std::string text;
  if (!AppendUsingWithin(text, picture, value, room)) return std::nullopt;
  return text;
}

// The overflow text of a cell that has none of its own: the picture's width of "*".
inline std::string OverflowText(std::string_view picture) { return std::string(picture.size(), '*'); }

}  // namespace klv
