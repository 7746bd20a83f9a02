#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/screen.h"
#include "platform/video.h"

namespace klv {
namespace {

// Restores the environment's KLV_VIDEO_FD after a test that sets it.
struct VideoFdVariable {
  VideoFdVariable() {
    if (const char* v = std::getenv("KLV_VIDEO_FD")) saved = v, had = true;
  }
  ~VideoFdVariable() {
    if (had)
      setenv("KLV_VIDEO_FD", saved.c_str(), 1);
    else
      unsetenv("KLV_VIDEO_FD");
  }
  std::string saved;
  bool had = false;
};

TEST(VideoMemory, AChildAttachesToItsCallersMemoryAndNothingElse) {
  VideoFdVariable keep;
  unsetenv("KLV_VIDEO_FD");
  auto first = VideoMemory::attachOrCreate();
  ASSERT_TRUE(first->shared());
  first->put(3, 4, 'Z', 0x1E);
  auto child = VideoMemory::attachOrCreate();  // as a child started with the variable
  EXPECT_EQ(child->charAt(3, 4), 'Z');
  EXPECT_EQ(child->attrAt(3, 4), 0x1E);

  // What the variable may name when it does not come from the suite: no number,
  // a descriptor that is not open, a terminal or pipe, a file smaller than the
  // memory (touching it would fault), one of the right size with other content.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  int small = memfd_create("small", 0);
  ASSERT_EQ(ftruncate(small, 16), 0);
  std::uint32_t magic = 0;  // the small one even starts as a real memory does
  std::memcpy(&magic, &first->state().magic, 4);
  ASSERT_EQ(pwrite(small, &magic, 4, 0), 4);
  int other = memfd_create("other", 0);
  ASSERT_EQ(ftruncate(other, sizeof(VideoState)), 0);
  for (std::string bad : {std::string("abc"), std::string("-1"), std::string("4000000"), std::string("12x"),
                          std::to_string(pipeFds[0]), std::to_string(small), std::to_string(other)}) {
    setenv("KLV_VIDEO_FD", bad.c_str(), 1);
    auto vm = VideoMemory::attachOrCreate();
    EXPECT_EQ(vm->charAt(3, 4), ' ') << bad;  // a fresh screen of its own
    vm->put(25, 80, 'x', 7);
    EXPECT_NE(std::string(std::getenv("KLV_VIDEO_FD")), bad) << bad;
  }
  for (int fd : {pipeFds[0], pipeFds[1], small, other}) close(fd);
}

TEST(Screen, TheLastCellEndsThePrintAndClsUsesTheCurrentColours) {
  auto vm = VideoMemory::createPrivate();
  Screen s(*vm);
  s.color(14, 1);
  s.cls();
  EXPECT_EQ(vm->attrAt(25, 80), 0x1E);
  EXPECT_EQ(s.row(), 1);
  s.printAt(24, 79, "abc");  // wraps to the next row
  EXPECT_EQ(s.text(24, 79, 2), "ab");
  EXPECT_EQ(s.text(25, 1, 1), "c");
  s.printAt(25, 78, "XYZW");  // no scrolling: what passes the last cell is dropped
  EXPECT_EQ(s.text(25, 78, 3), "XYZ");
  EXPECT_EQ(s.row(), 25);
  EXPECT_EQ(s.col(), 80);
  s.print("Q");  // a new print at the cursor writes the last cell again
  EXPECT_EQ(s.text(25, 80, 1), "Q");
  EXPECT_EQ(s.text(26, 1, 80), "");
  EXPECT_EQ(s.text(0, 1, 80), "");
  EXPECT_EQ(s.text(1, -5, 7), " ");  // only column 1 is on the screen
}

// Where a print ends decides where the cursor goes: after the row's last
// column it wraps, before it the cursor stays on the row.
TEST(Screen, ThePrintLeavesTheCursorAfterItsTextOrAtTheNextRow) {
  struct Case {
    int col;
    std::string text;
    int row, cursorCol;
  } cases[] = {{1, "", 5, 1}, {74, "123456", 5, 80}, {75, "123456", 6, 1}, {1, std::string(79, 'x'), 5, 80},
               {1, std::string(80, 'x'), 6, 1}, {80, "y", 6, 1}};
  for (const Case& c : cases) {
    auto vm = VideoMemory::createPrivate();
    Screen s(*vm);
    s.color(15, 7);
    s.printAt(5, c.col, c.text);
    EXPECT_EQ(s.row(), c.row) << c.col << " " << c.text.size();
    EXPECT_EQ(s.col(), c.cursorCol) << c.col << " " << c.text.size();
    EXPECT_EQ(s.text(5, c.col, static_cast<int>(c.text.size())), c.text);
    if (!c.text.empty()) {
      EXPECT_EQ(vm->attrAt(5, c.col), makeAttr(15, 7));
    }
  }
}

}  // namespace
}  // namespace klv
