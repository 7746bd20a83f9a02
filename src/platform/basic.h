#pragma once
// Numeric text and numbers as the programs' language treats them, locale-free.
#include <cstdint>
#include <string>
#include <string_view>

namespace klv {

// VAL: leading blanks, tabs and line feeds are skipped and blanks inside the
// number are ignored; an optional sign, digits with one decimal point and an
// optional exponent (E or D); &H hexadecimal and &O (or &) octal. The scan stops
// at the first character that cannot continue the number; no number gives 0.
double val(std::string_view text);

// CINT: rounds half to even into a 16-bit integer; out of range is error 6
// (Overflow), raised as a DosError.
std::int16_t cint(double v);
// The same test without raising: false when v does not fit.
bool fitsInt16(double v);

// STR$ of a number: a leading blank for a positive number (the sign position),
// the shortest digits that give the value back (singles up to 7 significant
// digits, doubles up to 16), unscaled when that form needs no more digits
// (" 100", " .0000001"), else scaled: " 1E+07", "-1.5E-08", doubles " 1D+16".
std::string strSingle(float v);
std::string strDouble(double v);
std::string strInt(long v);  // " 12" / "-12"

}  // namespace klv
