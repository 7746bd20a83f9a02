/*
 * Checks that a saved text screen comes back whole: cells, cursor position, shape and visibility,
 * and current colours. The tests draw something known, save it, spoil the screen and restore it,
 * comparing raw copies of the video memory. Two Screen objects can share one video memory, so a
 * restore also has to undo what the other one drew.
 */
#include "shared/screencopy.h"

#include <gtest/gtest.h>

#include <vector>

#include "shared/frame.h"
#include "testkit/bench.h"

namespace klv {
namespace {

// Copies the video memory without the save functions under test, so a mistake in them cannot
// appear on both sides of a comparison.
std::vector<std::uint8_t> image(const VideoMemory& vm) {
  std::vector<std::uint8_t> v(kScreenBytes);
  vm.copyOut(v.data());
  return v;
}

// A screen with something in every corner: frame, bar, a blinking cell.
void drawSomething(Screen& s) {
  DrawBaseScreen(s);
  // Foreground 20 is colour 4 plus 16, which makes the cell blink.
  s.color(20, 3);
  s.printAt(24, 1, "row 24");
  s.printAt(25, 75, "fin");
  // Nothing is drawn after this; colours, shape, visibility and position are left as state for the
  // restore to give back.
  s.color(14, 2);
  s.cursorShape(0, 8);
  s.showCursor(true);
  s.locate(7, 9);
}

TEST(ScreenCopy, RoundTripGivesBackCellsCursorAndColours) {
  test::TestBench tb;
  Screen& s = tb.ctx().screen;
  drawSomething(s);
  const auto before = image(tb.video());
  ScreenBufferFields sb;
  SaveScreenToBuffer(s, sb);
  EXPECT_EQ(std::vector<std::uint8_t>(sb.screenBuffer.image.begin(), sb.screenBuffer.image.end()), before);

  // Cells, colours, visibility, position and the cursor's start line all change here, so a restore
  // that skipped one of them would fail below.
  s.color(7, 0);
  s.cls();
  DrawSunkenBox(s, BoxFields{6, 63, 3, 14});
  s.showCursor(false);
  s.cursorShape(7, 8);
  s.locate(8, 72);
  RestoreScreenFromBuffer(s, sb);

  EXPECT_EQ(image(tb.video()), before);
  EXPECT_EQ(tb.at(25, 75, 3), "fin");
  EXPECT_EQ(tb.attrAt(24, 1), makeAttr(20, 3));
  EXPECT_EQ(tb.attrAt(25, 1), makeAttr(15, 7));
  EXPECT_EQ(s.row(), 7);
  EXPECT_EQ(s.col(), 9);
  EXPECT_EQ(s.fg(), 14);
  EXPECT_EQ(s.bg(), 2);
  EXPECT_TRUE(tb.video().state().cursorVisible);
  EXPECT_EQ(tb.video().state().cursorStart, 0);
  EXPECT_EQ(tb.video().state().cursorStop, 8);
}

TEST(ScreenCopy, ChildDrawingOnTheSameVideoMemoryIsUndone) {
  test::TestBench tb;
  Screen& parent = tb.ctx().screen;
  drawSomething(parent);
  const auto before = image(tb.video());
  ScreenBuffer saved;
  SaveScreen(parent, saved);
  {
    // A child program attached to the same memory saves, draws, restores, and
    // then draws again (it ends leaving its screen).
    Screen child(tb.video());
    ScreenBuffer own;
    SaveScreen(child, own);
    child.color(15, 1);
    child.cls();
    RestoreScreen(child, own);
    EXPECT_EQ(image(tb.video()), before);
    DrawRaisedBox(child, BoxFields{10, 10, 5, 40});
    child.locate(1, 1);
  }
  // Shows that the child really left its box behind; without this the restore after it would prove
  // nothing.
  EXPECT_NE(image(tb.video()), before);
  RestoreScreen(parent, saved);
  EXPECT_EQ(image(tb.video()), before);
  EXPECT_EQ(parent.row(), 7);
  EXPECT_EQ(parent.col(), 9);
}

TEST(ScreenCopy, NeverSavedBufferPutsItsBytesAndLeavesTheCursor) {
  test::TestBench tb;
  Screen& s = tb.ctx().screen;
  s.locate(12, 30);
  s.color(3, 4);
  // No SaveScreen has filled this buffer. Its 4000 bytes (25 rows of 80 cells, character then
  // attribute) are still put on the screen, but position and colours stay as the screen had them.
  ScreenBuffer blank;
  blank.image[VideoMemory::index(1, 1)] = 'A';
  blank.image[VideoMemory::index(1, 1) + 1] = 0x1E;
  RestoreScreen(s, blank);
  EXPECT_EQ(tb.video().charAt(1, 1), 'A');
  EXPECT_EQ(tb.attrAt(1, 1), 0x1E);
  EXPECT_EQ(tb.video().charAt(25, 80), 0);
  EXPECT_EQ(s.row(), 12);
  EXPECT_EQ(s.col(), 30);
  EXPECT_EQ(s.fg(), 3);
  static_assert(sizeof(ScreenBuffer::image) == 4000);
}

}  // namespace
}  // namespace klv
