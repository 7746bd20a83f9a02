#pragma once
// Numbers formatted through a picture, as the programs' PRINT USING does:
// a numeric field of "#" digit positions, "," (thousands separators; each
// counts as a position) and one "." (decimal point), with literal text before
// and after it ("HOJA: ###", "###.#%").
#include <concepts>
#include <string>
#include <string_view>

namespace klv {

// The value rounded half away from zero to the field's decimals (taken at the
// 16 significant digits a double prints with), right-aligned in the field; the
// sign takes a position. A value too wide for the field prints as "%" followed
// by the number, wider than the field. A picture without a numeric field comes
// back as it is.
std::string FormatUsing(std::string_view picture, double value);
// A single-precision value, taken at the 7 significant digits a single prints with.
std::string FormatUsing(std::string_view picture, float value);
// Whole numbers (16-bit fields, counts) print as doubles.
template <std::integral T>
std::string FormatUsing(std::string_view picture, T value) {
  return FormatUsing(picture, static_cast<double>(value));
}

}  // namespace klv
