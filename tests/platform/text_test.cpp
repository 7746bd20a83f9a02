/*
 * Checks the conversions between program text and DOS forms: UTF-8 to code page 437 bytes and
 * back, text to number, number to 16-bit integer, and number to printed text. Most tests walk a
 * table of input and expected result, and stream the input so that a failure names its case. No
 * test shares state with another, so their order is free.
 */
#include <gtest/gtest.h>

#include "platform/basic.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace klv {
namespace {

TEST(CodePage437, SourceLiteralsConvertToTheirBytes) {
  struct Case {
    const char* utf8;
    // A \x escape takes in every hex digit after it, so a byte followed by a letter from a to f
    // needs its literal split there.
    std::string bytes;
  } cases[] = {
      {"Dia", "Dia"},
      {"localización", "localizaci\xA2n"},
      {"Número", "N\xA3mero"},
      {"año", "a\xA4o"},
      {"┌─┐│└┘", "\xDA\xC4\xBF\xB3\xC0\xD9"},
      {"═", "\xCD"},
      {"€", "?"},  // no code page 437 form
  };
  for (const auto& c : cases) EXPECT_EQ(cp(c.utf8), c.bytes) << c.utf8;
}

TEST(CodePage437, GlyphTableRoundTripsEveryByte) {
  // Byte 0 is left out because its glyph is a space, the same as byte 32, so the way back cannot
  // tell them apart.
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    if (b >= 32 && b < 127) continue;  // plain ASCII
    EXPECT_EQ(cp(toUtf8(one)), one) << "byte " << b;
  }
  EXPECT_EQ(glyphOf(0xB3), U'│');
  EXPECT_EQ(glyphOf(0xDB), U'█');
  EXPECT_EQ(glyphOf(0x10), U'►');
  EXPECT_EQ(glyphOf(0), U' ');
}

// Blanks are skipped even between digits, and reading stops at the first character that does not
// fit, so "1,000" gives 1. Hex is a signed 16-bit value: &HFFFF is -1.
TEST(BasicVal, ReadsNumbersAsTheLanguageDoes) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"123", 123},       {"  42", 42},     {"-7.5", -7.5},    {"1 2 3", 123}, {"12abc", 12},
      {"", 0},            {"abc", 0},       {".5", 0.5},       {"1E3", 1000},  {"2D2", 200},
      {"&H1F", 31},       {"&HFFFF", -1},   {"&O17", 15},      {"1.2.3", 1.2}, {"+5", 5},
      {"0001", 1},        {"3E", 3},        {"\t9", 9},        {"- 4", -4},    {"1,000", 1},
      {"&HFFFFFFFFFFFFFFFFFFFFFFFF", 16777215} /* no wrap-around */, {"1E 2", 100},  {"1E-", 1},
      {"-.5", -0.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.value) << "'" << c.text << "'";
}

// The range is checked after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and
// throws.
TEST(BasicVal, CintRoundsHalfToEvenAndOverflowsPast16Bits) {
  EXPECT_EQ(cint(2.5), 2);
  EXPECT_EQ(cint(3.5), 4);
  EXPECT_EQ(cint(-2.5), -2);
  EXPECT_EQ(cint(32767.4), 32767);
  EXPECT_EQ(cint(-32768), -32768);
  EXPECT_THROW(cint(32767.5), DosError);
  EXPECT_THROW(cint(40000), DosError);
  try {
    cint(-32769);
  } catch (const DosError& e) {
    EXPECT_EQ(e.code, 6);
  }
}

TEST(BasicStr, NumbersPrintWithTheSignPosition) {
  EXPECT_EQ(strInt(5), " 5");
  EXPECT_EQ(strInt(-5), "-5");
  EXPECT_EQ(strSingle(0.5f), " .5");
  EXPECT_EQ(strSingle(-1.25f), "-1.25");
  EXPECT_EQ(strSingle(16.0f), " 16");
  EXPECT_EQ(strDouble(1234.56), " 1234.56");
}

// A single has seven digits, so 9999999 prints plain and 1E+07, needing eight, is scaled; a double
// has sixteen and scales with D.
TEST(BasicStr, UnscaledUpToTheDigitsOfThePrecisionThenScaled) {
  struct Case {
    float v;
    const char* text;
  } singles[] = {
      {100, " 100"},          {-100, "-100"},       {1e6f, " 1000000"},         {9999999, " 9999999"},
      {1e7f, " 1E+07"},       {-1e7f, "-1E+07"},    {12345678, " 1.234568E+07"}, {1e-7f, " .0000001"},
      {1.5e-8f, " 1.5E-08"},  {0.0001f, " .0001"},  {-0.0f, " 0"},              {123.4567f, " 123.4567"},
  };
  for (const auto& c : singles) EXPECT_EQ(strSingle(c.v), c.text) << c.v;
  EXPECT_EQ(strDouble(1e15), " 1000000000000000");
  EXPECT_EQ(strDouble(1e16), " 1D+16");
  EXPECT_EQ(strDouble(-2.5e-20), "-2.5D-20");
}

}  // namespace
}  // namespace klv
