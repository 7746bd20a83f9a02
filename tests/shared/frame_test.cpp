/*
 * Draws boxes, the base screen and the screen header on a test bench, then reads characters and
 * colours back from the screen. expectedBoxCell is a separate model of a box, and expectBox
 * compares the screen with it cell by cell. Tests that look for leftovers first put something on
 * the screen, and the header is drawn over the base screen, as its checks at the frame's edge need
 * it there. Centring is tested on plain fields, and the header test relies on the same arithmetic
 * for its title.
 */
#include "shared/frame.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "testkit/bench.h"

namespace klv {
namespace {

constexpr std::uint8_t kLight = makeAttr(15, 7);  // 0x7F
constexpr std::uint8_t kDark = makeAttr(0, 7);    // 0x70

struct Cell {
  std::uint8_t ch, attr;
};

// What a box of the given shape must leave at (r, c), or nothing when the cell
// is outside it.
bool expectedBoxCell(const BoxFields& b, bool raised, int r, int c, Cell& out) {
  // Height and width count the inside only, so the far edges lie one further out. The box {6, 63,
  // 3, 14} ends at row 6 + 3 + 1 = 10 and column 63 + 14 + 1 = 78.
  const int bottom = b.boxTop + b.boxHeight + 1, right = b.boxLeft + b.boxWidth + 1;
  if (r < b.boxTop || r > bottom || c < b.boxLeft || c > right) return false;
  // A raised box has white top and left edges and black bottom and right ones; a sunken box swaps
  // the two, which gives the look of depth.
  const std::uint8_t hi = raised ? kLight : kDark, lo = raised ? kDark : kLight;
  if (r == b.boxTop) {
    out = {static_cast<std::uint8_t>(c == b.boxLeft ? 0xDA : c == right ? 0xBF : 0xC4), hi};
  } else if (r == bottom) {
    // The lower left corner belongs to the left edge and keeps its colour; the rest of the bottom
    // row, right corner included, takes the other one.
    out = {static_cast<std::uint8_t>(c == b.boxLeft ? 0xC0 : c == right ? 0xD9 : 0xC4), c == b.boxLeft ? hi : lo};
  } else if (c == b.boxLeft) {
    out = {0xB3, hi};
  } else if (c == right) {
    out = {0xB3, lo};
  } else {
    out = {' ', kLight};
  }
  return true;
}

void expectBox(const test::TestBench& tb, const BoxFields& b, bool raised) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      Cell e{};
      // Cells outside the box are skipped here, so a test that cares about the surroundings has to
      // check them itself.
      if (!expectedBoxCell(b, raised, r, c, e)) continue;
      // A failed ASSERT leaves this helper at the first wrong cell, but the calling test goes on.
      ASSERT_EQ(tb.at(r, c, 1)[0], static_cast<char>(e.ch)) << r << "," << c;
      ASSERT_EQ(tb.attrAt(r, c), e.attr) << r << "," << c;
    }
}

TEST(Frame, BoxesCellByCellAndNothingAround) {
  for (bool raised : {true, false}) {
    test::TestBench tb;
    Screen& s = tb.ctx().screen;
    s.color(7, 0);
    s.cls();
    const BoxFields b{6, 63, 3, 14};
    raised ? DrawRaisedBox(s, b) : DrawSunkenBox(s, b);
    expectBox(tb, b, raised);
    // Cells just around the box are untouched.
    for (int c = 62; c <= 79; ++c) {
      EXPECT_EQ(tb.attrAt(5, c), makeAttr(7, 0));
      EXPECT_EQ(tb.attrAt(11, c), makeAttr(7, 0));
    }
    EXPECT_EQ(tb.attrAt(8, 62), makeAttr(7, 0));
    EXPECT_EQ(tb.attrAt(8, 79), makeAttr(7, 0));
    // Colours left as the last step set them.
    EXPECT_EQ(s.fg(), raised ? 0 : 15);
    EXPECT_EQ(s.bg(), 7);
  }
}

TEST(Frame, BaseScreenFillsTheWholeWidthAndTheBar) {
  test::TestBench tb;
  Screen& s = tb.ctx().screen;
  s.color(7, 0);
  // This text falls inside the lower box, whose check demands blanks there, so a base screen that
  // drew only borders would fail.
  s.printAt(12, 40, "old");
  DrawBaseScreen(s);
  // The boxes take rows 1 to 4 and 5 to 23, and 78 inside columns plus two edges fill the 80.
  expectBox(tb, BoxFields{1, 1, 2, 78}, true);
  expectBox(tb, BoxFields{5, 1, 17, 78}, true);
  EXPECT_EQ(tb.at(1, 80, 1), "\xBF");
  EXPECT_EQ(tb.at(23, 80, 1), "\xD9");
  for (int c = 1; c <= kCols; ++c) {
    EXPECT_EQ(tb.at(24, c, 1), " ");
    EXPECT_EQ(tb.attrAt(24, c), makeAttr(7, 0));  // the cleared message line
    EXPECT_EQ(tb.at(25, c, 1), " ");
    EXPECT_EQ(tb.attrAt(25, c), kLight);
  }
  EXPECT_EQ(s.row(), 23);
  EXPECT_EQ(s.col(), 2);
}

TEST(Frame, CentreColumn) {
  struct Case {
    int textLength, width, column;
  } cases[] = {{40, 79, 20}, {0, 79, 40}, {1, 79, 40}, {2, 79, 39}, {79, 79, 1}, {10, 73, 32}, {90, 79, 1}};
  for (const auto& k : cases) {
    CentreFields cf{std::string(static_cast<std::size_t>(k.textLength), 'x'), k.width, 0};
    ComputeCentreColumn(cf);
    EXPECT_EQ(cf.centreColumn, k.column) << k.textLength << " in " << k.width;
  }
}

TEST(Frame, HeaderRowsAndYearWidening) {
  struct Case {
    std::string year, shown;
  } cases[] = {{"79", "2079"}, {"80", "1980"}, {"00", "2000"}, {"94", "1994"}};
  for (const auto& k : cases) {
    test::TestBench tb;
    Screen& s = tb.ctx().screen;
    DrawBaseScreen(s);
    WorkdayFields wd;
    wd.companyName = std::string(40, 'C');
    wd.workDay = "05";
    wd.workMonthName = "Ene";
    wd.workYear = k.year;
    const ScreenTitleFields titles{"VENTAS ANUALES", cp("Análisis")};
    DrawScreenHeader(s, wd, titles);
    EXPECT_EQ(wd.workYear, k.shown);
    // The header changes the caller's fields: the year is widened in place and its two digits are
    // kept here.
    EXPECT_EQ(wd.workYearShort, k.year);
    EXPECT_EQ(tb.at(2, 3, 11), "05-Ene-" + k.shown);
    EXPECT_EQ(tb.at(2, 33, 14), "VENTAS ANUALES");  // (79 - 14) / 2 + 1
    EXPECT_EQ(tb.at(2, 32, 1), " ");
    EXPECT_EQ(tb.at(3, 3, 8), cp("Análisis"));
    // The name is printed with a blank on each side, so 42 columns are centred: (79 - 42) / 2 + 1
    // = 19.
    EXPECT_EQ(tb.at(3, 19, 42), " " + std::string(40, 'C') + " ");
    EXPECT_EQ(tb.at(2, 59, 19), "Derechos Reservados");
    EXPECT_EQ(tb.at(3, 61, 15), "Sistemas BRAVIO");
    EXPECT_EQ(tb.at(3, 76, 5), "    \xB3");  // notice ends before the frame's right edge
    for (int c = 3; c <= 75; ++c) EXPECT_EQ(tb.attrAt(2, c), kLight) << c;
    EXPECT_EQ(s.fg(), 7);
    EXPECT_EQ(s.bg(), 0);
    // A second call finds four digits and leaves them.
    DrawScreenHeader(s, wd, titles);
    EXPECT_EQ(wd.workYear, k.shown);
    EXPECT_EQ(wd.workYearShort, k.year);
  }
}

TEST(Frame, EmptyCompanyLeavesRow3WithTheSubtitleOnly) {
  test::TestBench tb;
  Screen& s = tb.ctx().screen;
  DrawBaseScreen(s);
  WorkdayFields wd{"", 0, "01", "Mar", "26", "", "260301"};
  DrawScreenHeader(s, wd, ScreenTitleFields{"T", "SUB"});
  EXPECT_EQ(tb.at(3, 2, 59), " SUB" + std::string(55, ' '));
}

}  // namespace
}  // namespace klv
