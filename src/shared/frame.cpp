/*
 * Draws the fixed parts of a screen as coloured text. Both box styles share one drawing routine
 * and differ only in which edges are light and which dark. DrawBaseScreen clears everything, so it
 * must run before DrawScreenHeader, which fills the upper box.
 */
#include "shared/frame.h"

#include <string>

#include "platform/text.h"

namespace klv {

namespace {
// Box-drawing characters of the code page.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4', kVertical = '\xB3';

// One box; `light` and `dark` are the foregrounds of the top-left and the
// bottom-right edges (on 7).
void drawBox(Screen& s, const BoxFields& b, int light, int dark) {
  const int t = b.boxTop, l = b.boxLeft, h = b.boxHeight, w = b.boxWidth;
  // A width below zero counts as zero, since the cast to size_t would otherwise ask for a huge
  // string.
  const std::string run(static_cast<std::size_t>(w > 0 ? w : 0), kHorizontal);
  const std::string blanks(run.size(), ' ');
  s.color(light, 7);
  s.printAt(t, l, std::string(1, kTopLeft) + run + kTopRight);
  for (int r = t + 1; r <= t + h; ++r) {
    s.color(light, 7);
    s.printAt(r, l, std::string(1, kVertical));
    s.color(15, 7);
    s.printAt(r, l + 1, blanks);
    s.color(dark, 7);
    s.printAt(r, l + w + 1, std::string(1, kVertical));
  }
  s.color(light, 7);
  s.printAt(t + h + 1, l, std::string(1, kBottomLeft));
  s.color(dark, 7);
  s.printAt(t + h + 1, l + 1, run + kBottomRight);
}

void printCentred(Screen& s, int row, const std::string& text) {
  CentreFields cf{text, 79, 0};
  ComputeCentreColumn(cf);
  s.printAt(row, cf.centreColumn, text);
}
}  // namespace

void ParkCursor(Screen& s) { s.locate(23, 2); }

void DrawRaisedBox(Screen& s, const BoxFields& box) { drawBox(s, box, 15, 0); }

void ShowAt(Screen& s, int row, int column, std::string_view text) {
  s.color(15, 7);
  s.printAt(row, column, text);
}

void DrawSunkenBox(Screen& s, const BoxFields& box) {
  // The sunken box's top line is all dark, the inner blanks light.
  drawBox(s, box, 0, 15);
}

void DrawBaseScreen(Screen& s) {
  s.cls();
  // Top 1 and height 2 cover rows 1 to 4, and the next box rows 5 to 23, which leaves 24 for
  // messages and 25 for the bar.
  DrawRaisedBox(s, BoxFields{1, 1, 2, 78});
  DrawRaisedBox(s, BoxFields{5, 1, 17, 78});
  s.color(15, 7);
  s.printAt(25, 1, std::string(kCols, ' '));
  ParkCursor(s);
}

void ComputeCentreColumn(CentreFields& cf) {
  const int gap = cf.centreWidth - static_cast<int>(cf.centreText.size());
  // Integer division rounds toward zero, so a negative gap is rounded down by hand. A 20-character
  // text in 79 has gap 59 and starts at column 30; one of 82 gives -2 + 1 = -1, raised to 1 below.
  int col = (gap >= 0 ? gap / 2 : -((-gap + 1) / 2)) + 1;
  cf.centreColumn = col < 1 ? 1 : col;
}

void DrawRightsNotice(Screen& s) {
  s.color(15, 7);
  s.printAt(2, 59, kRightsLine);
  s.printAt(3, 61, kMakerLine);
  s.color(7, 0);
}

void DrawScreenHeader(Screen& s, WorkdayFields& wd, const ScreenTitleFields& titles) {
  s.color(15, 7);
  // The year must be widened before the date is printed from it.
  WidenWorkYear(wd);
  s.printAt(2, 3, wd.workDay + "-" + wd.workMonthName + "-" + wd.workYear);
  printCentred(s, 2, titles.screenTitle);
  s.printAt(3, 3, titles.screenSubtitle);
  printCentred(s, 3, wd.companyName);
  DrawRightsNotice(s);
}

}  // namespace klv
