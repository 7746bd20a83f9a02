#include "shared/using.h"

#include <gtest/gtest.h>

#include <vector>

namespace klv {
namespace {

TEST(Using, PictureTable) {
  struct Case {
    const char* picture;
    double value;
    const char* text;
  } cases[] = {
      {"##,###,###", 1234567, " 1,234,567"},
      {"##,###,###", 12345678, "12,345,678"},
      {"##,###,###", 0, "         0"},
      {"##,###,###", -1234, "    -1,234"},
      {"##,###,###", 123456789, "%123,456,789"},  // too wide: "%" and the number
      {"##,###,###", 1234.5, "     1,235"},        // half away from zero
      {"###,###,###", 1234567890, "%1,234,567,890"},
      {"###.#", 12.34, " 12.3"},
      {"###.#", -12.25, "-12.3"},
      {"###.#", 999.9, "999.9"},
      {"###.#", 999.96, "%1000.0"},               // rounding carries past the field
      {"###.#", 0, "  0.0"},
      {"###.#", 0.04, "  0.0"},
      {"###.#", -0.04, "  0.0"},
      {"#########", 123456789, "123456789"},
      {"#########", 1234567890, "%1234567890"},
      {"###,###.##", 1234.5, "  1,234.50"},
      {"###,###.##", 0.125, "      0.13"},
      {"###,###.##", 1234567.891, "%1,234,567.89"},
      {"# ", 5, "5 "},
      {"# ", 12, "%12 "},
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"###", -123, "%-123"},
      {"HOJA: ###", 1, "HOJA:   1"},
      {"###.#%", 100, "100.0%"},
      {"#####.##%", 12.5, "   12.50%"},
      {".##", 0.5, ".50"},
      {"#,###,###", 9999999.5, "%10,000,000"},
      {"no field", 3, "no field"},
  };
  // Halves are treated differently from RoundToCents: 0.125 prints as 0.13 here but gives 12 cents
  // there.
  for (const auto& k : cases) EXPECT_EQ(FormatUsing(k.picture, k.value), k.text) << k.picture << " " << k.value;
}

TEST(Using, WithinTheRoomOfACell) {
  struct Case {
    const char* picture;
    double value;
    // Characters available from the start of the field, free space after it included: "%100000000"
    // needs 10.
    std::size_t room;
    const char* text;  // nullptr: does not fit, the caller's overflow text
  } cases[] = {
      {"########", 99999999, 9, "99999999"},
      {"########", 100000000, 9, nullptr},     // "%100000000" would reach the next cell
      {"########", 100000000, 10, "%100000000"},  // free room after the field: the "%" form stays
      {"###.#", -99.9, 5, "-99.9"},
      {"###.#", -99.96, 5, nullptr},
      {"#########", 1e15, 10, nullptr},
  };
  for (const auto& k : cases) {
    const auto text = FormatUsingWithin(k.picture, k.value, k.room);
    // A missing result is turned into the word "none" so both outcomes can be compared as text.
    EXPECT_EQ(text.value_or("none"), k.text ? k.text : "none") << k.picture << " " << k.value;
  }
  EXPECT_EQ(FormatUsingWithin("######", 1234567.0f, 6), std::nullopt);
  // One star for each of the nine characters in the picture, the literal "%" included.
  EXPECT_EQ(OverflowText("#####.##%"), "*********");
}

TEST(Using, SinglesAtTheirOwnPrecision) {
  // 2.675f is 2.67499995...; a single prints as 2.675 and rounds up.
  EXPECT_EQ(FormatUsing("#.##", 2.675f), "2.68");
  EXPECT_EQ(FormatUsing("###.#", 999.9f), "999.9");
  // This single is held as 99999.9921875; seven digits bring it back to 99999.99.
  EXPECT_EQ(FormatUsing("#####.##", 99999.99f), "99999.99");
  EXPECT_EQ(FormatUsing("HOJA: ###", 7), "HOJA:   7");
  // The lowest 16-bit integer: its positive counterpart does not fit the type, and sign and digits
  // fill the six places exactly.
  EXPECT_EQ(FormatUsing("######", static_cast<std::int16_t>(-32768)), "-32768");
}

TEST(Using, ParsedOnceGivesTheTextOfEachCall) {
  // One parsed picture through a run of values: each text as the picture
  // given anew, in full and within a room (nothing carried from the value before).
  const char* pictures[] = {"##,###,###", "##########", "###.#", "###,###.##", "HOJA: ###",
                            "#####.##%",  ".##",        "###",   "no field",   "$##,###.## neto"};
  const double values[] = {0, 7, -7, 0.04, -0.04, 12.25, 999.96, 1234.5, -1234567, 9999999.5, 12345678, 1e15, 1e300};
  const std::size_t rooms[] = {0, 3, 10, 12, 40};
  for (const char* picture : pictures) {
    const UsingPicture parsed(picture);
    EXPECT_EQ(parsed.text(), picture);
    for (const double v : values) {
      EXPECT_EQ(parsed.format(v), FormatUsing(picture, v)) << picture << " " << v;
      EXPECT_EQ(parsed.format(static_cast<float>(v)), FormatUsing(picture, static_cast<float>(v))) << picture << " " << v;
      for (const std::size_t room : rooms) {
        std::string a = "x", b = "x";
        EXPECT_EQ(parsed.appendWithin(a, v, room), AppendUsingWithin(b, picture, v, room)) << picture << " " << v;
        EXPECT_EQ(a, b) << picture << " " << v << " " << room;
      }
    }
  }
}

// A whole value in a field without decimals takes a shorter road through
// appendWithin: the same text as the picture's format, appended exactly
// when it fits the room, for singles at their own precision too.
TEST(Using, WholeValuesInFieldsWithoutDecimalsAsFormatted) {
  const char* pictures[] = {"####", "##,###,###", "##########", "HOJA: ###", "### Dias de venta registrados.",
                            "#", "###  #####"};
  std::vector<double> values = {0, -0.0, 1, -1, 9, 10, 99, 999, 1000, -1000, 9999, 10000, 123456, -123456,
                                999999, 1234567, 9999999, 10000000, 12345678, -99999999, 1e9, 123456789012345.0,
                                999999999999999.0, 1e15, 1e16, 4.5, -0.5};
  for (int i = 0; i < 200; ++i) values.push_back(static_cast<double>((i * 7919) % 100000) * (i % 3 ? 1 : -1));
  for (const char* picture : pictures) {
    const UsingPicture parsed(picture);
    for (const double v : values) {
      for (const bool single : {false, true}) {
        const std::string want = single ? parsed.format(static_cast<float>(v)) : parsed.format(v);
        for (const std::size_t room : {want.size() - 1, want.size(), want.size() + 5}) {
          std::string got = "x";
          const bool fits = single ? parsed.appendWithin(got, static_cast<float>(v), room) : parsed.appendWithin(got, v, room);
          EXPECT_EQ(fits, want.size() <= room) << picture << " " << v << " " << room;
          EXPECT_EQ(got, fits ? "x" + want : "x") << picture << " " << v << " " << room << (single ? " single" : "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace klv
