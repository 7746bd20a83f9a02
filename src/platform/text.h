#pragma once
// Code page 437 text. Every string that reaches the screen, a data file, a
// printout or an export is code page 437 bytes; source literals are UTF-8 and
// are converted once with cp(). Only the terminal converts back.
#include <cstdint>
#include <string>
#include <string_view>

namespace klv {

// UTF-8 source text -> code page 437 bytes. A character with no code page 437
// form becomes '?'.
std::string cp(std::string_view utf8);

// The Unicode glyph of a code page 437 byte, as the screen shows it (0 is a
// blank, the control range shows its graphic glyphs).
char32_t glyphOf(std::uint8_t b);

// Code page 437 bytes -> UTF-8 (for the terminal, logs and test messages).
std::string toUtf8(std::string_view cp437);

// Text helpers on code page 437 bytes.
std::string padRight(std::string_view s, std::size_t width, char fill = ' ');  // cut or pad
std::string trimRight(std::string_view s);  // drop trailing blanks
std::string trimLeft(std::string_view s);   // drop leading blanks
std::string upper(std::string_view s);      // ASCII letters to upper case

}  // namespace klv
