/*
 * Feeds scripted keys to the password check of a menu option and looks at its verdict, its beeps
 * and what it leaves on the screen. The fixture writes a password file in which record n belongs
 * to option n, and draws a screen that the check must put back. The key source copies the screen
 * at each wait, so the tests can look at moments that are over when the check returns. The verdict
 * comes back in accessRefused, 0 for let in and 1 for refused.
 */
#include "shared/password.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/files.h"
#include "shared/records.h"
#include "testkit/bench.h"

namespace klv {
namespace {

// Keys that, at every wait, look at the whole screen: no character of the
// password being typed may ever be in video memory.
class WatchingKeys : public ScriptedKeys {
 public:
  explicit WatchingKeys(VideoMemory& vm) : vm_(vm) {}
  // The copy is made before the key is taken, so screens[0] shows the screen before the first key
  // and screens[i] what i keys have led to.
  Key waitKey() override {
    std::string screen;
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) screen += static_cast<char>(vm_.charAt(r, c));
    screens.push_back(screen);
    return ScriptedKeys::waitKey();
  }
  std::vector<std::string> screens;

 private:
  VideoMemory& vm_;
};

// Members are built in the order written: keys needs video, and ctx holds on to the devices above
// it, so ctx must stay below them.
struct PasswordFixture : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<VideoMemory> video = VideoMemory::createPrivate();
  WatchingKeys keys{*video};
  CapturePrinter printer;
  FixedClock clock{DateTime{2026, 3, 15, 10, 30, 0}};
  FakeProcessRunner processes;
  std::ostringstream log;
  ProgramContext ctx{Paths::under(dir.path()), *video, keys, printer, clock, processes, log};
  EditorCommon ed;
  ScreenBufferFields sb;

  PasswordFixture() {
    auto f = ctx.files.openRecords(AccessPasswordRecord::kFile, AccessPasswordRecord::kLength);
    // Options 1, 2 and 4 have a blank password, 3 a short one and 6 one with blanks on both sides.
    // Each is exactly five wide, as blanks count in the comparison.
    const char* passwords[] = {"     ", "     ", "AB1  ", "     ", "ZQ7X9", "  7  "};
    for (int n = 1; n <= 6; ++n) {
      Record r(AccessPasswordRecord::kLength, ' ');
      // The record starts as blanks, so this byte has to be set to 0 explicitly.
      r.setByte(AccessPasswordRecord::status.offset, 0);
      r.set(AccessPasswordRecord::password, passwords[n - 1]);
      r.set(AccessPasswordRecord::programName, "VT1KLV");
      f->write(n, r);
    }
    f->close();
    // Whatever the program showed before the check.
    ctx.screen.color(7, 0);
    ctx.screen.cls();
    ctx.screen.printAt(1, 1, "MENU DE REPORTES");
    ctx.screen.color(14, 1);
    ctx.screen.fill(8, 60, 20, '.');
    ctx.screen.locate(12, 30);
    // Set after the drawing, so that a check which restored the picture but not the current
    // colours would be noticed.
    ctx.screen.color(3, 0);
  }
  std::vector<std::uint8_t> image() const {
    std::vector<std::uint8_t> v(kScreenBytes);
    video->copyOut(v.data());
    return v;
  }
};

struct PasswordCase {
  const char* name;
  int option;
  std::vector<Key> keys;
  int refused;
  std::uint32_t beeps;
};

std::vector<Key> typed(std::string_view s) {
  std::vector<Key> k;
  for (unsigned char c : s) k.push_back(Key::chr(c));
  return k;
}
// Lets the case table join typed text and special keys; the left side is taken by value, so the
// constants stay unchanged.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const std::vector<Key> kEnter{Key::chr(key::Enter)}, kEsc{Key::chr(key::Esc)}, kUp{Key::ext(key::Up)},
    kDown{Key::ext(key::Down)}, kLeft{Key::ext(key::Left)}, kBack{Key::chr(key::Backspace)}, kF2{Key::ext(key::F2)};

TEST_F(PasswordFixture, KeyTables) {
  // Five positions are asked and the fifth ends the entry without Enter. With "ZX", Esc, "Q7X9",
  // Esc at position 3 returns to 2, Q replaces X and ZQ7X9 is accepted. Leaving from the first
  // position refuses silently; a wrong password refuses with one beep, and only after the fifth
  // key.
  const PasswordCase cases[] = {
      {"blank password asks nothing", 4, {}, 0, 0},
      {"exact five", 5, typed("ZQ7X9"), 0, 0},
      {"short password padded by Enter", 3, typed("AB1") + kEnter + kEnter, 0, 0},
      {"Down and a function key type a blank", 3, typed("AB1") + kDown + kF2, 0, 0},
      {"blank typed as a character", 3, typed("AB1  "), 0, 0},
      {"blanks around a character", 6, kEnter + kEnter + typed("7") + kEnter + kEnter, 0, 0},
      {"Esc at the first position refuses", 5, kEsc, 1, 0},
      {"Up at the first position refuses", 5, kUp, 1, 0},
      {"Esc at 3 goes back to 2", 5, typed("ZX") + kEsc + typed("Q7X9"), 0, 0},
      {"Up twice goes back two", 5, typed("ZQ7") + kUp + kUp + typed("Q7X9"), 0, 0},
      {"back to the first then Esc refuses", 5, typed("Z") + kEsc + kEsc, 1, 0},
      {"Left and Backspace stay in the field", 5, kLeft + kBack + typed("ZQ7X9"), 0, 0},
      {"wrong fifth character", 5, typed("ZQ7X8"), 1, 1},
      {"letters compare exactly", 5, typed("zq7x9"), 1, 1},
      {"Enter everywhere", 5, kEnter + kEnter + kEnter + kEnter + kEnter, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto before = image();
    int row = ctx.screen.row(), col = ctx.screen.col(), fg = ctx.screen.fg(), bg = ctx.screen.bg();
    // Beeps and used keys add up over the whole table, so each case compares differences.
    std::uint32_t beeps0 = video->state().beeps;
    std::size_t used0 = keys.consumed();
    keys.screens.clear();
    keys.pushAll(c.keys);
    // The 7 is neither verdict, so an accepted case proves that the check itself writes the 0.
    AccessCheckFields access{c.option, 7};
    CheckOptionPassword(ctx, access, ed, sb);
    EXPECT_EQ(access.accessRefused, c.refused);
    EXPECT_EQ(video->state().beeps - beeps0, c.beeps);
    // No key may be left over or read too many: a blank password must take none, a wrong one the
    // full five.
    EXPECT_EQ(keys.consumed() - used0, c.keys.size());
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_TRUE(image() == before);  // the screen is restored
    EXPECT_EQ(ctx.screen.row(), row);
    EXPECT_EQ(ctx.screen.col(), col);
    EXPECT_EQ(ctx.screen.fg(), fg);
    EXPECT_EQ(ctx.screen.bg(), bg);
    // Fails on any single one of these characters, so the fixture's screen and the box must not
    // contain them; "MENU DE REPORTES" and "Clave" do not.
    for (const auto& screen : keys.screens) EXPECT_EQ(screen.find_first_of("ZQXzqx79AB1"), std::string::npos);
    // The typed text must not stay behind in the shared editor fields.
    EXPECT_TRUE(ed.editText.empty());
  }
}

TEST_F(PasswordFixture, BoxAndStarsWhileAsking) {
  keys.pushAll(typed("ZQ") + kEsc + typed("Q7X9"));
  AccessCheckFields access{5, 0};
  CheckOptionPassword(ctx, access, ed, sb);
  // Two letters, Esc and four letters are seven keys, hence seven waits.
  ASSERT_EQ(keys.screens.size(), 7u);
  auto at = [](const std::string& screen, int r, int c, int n) {
    // Rows and columns count from 1: row 8, column 72 is offset 7 * 80 + 71 = 631.
    return screen.substr(static_cast<std::size_t>((r - 1) * kCols + c - 1), static_cast<std::size_t>(n));
  };
  const std::string& first = keys.screens[0];
  EXPECT_EQ(at(first, 6, 63, 16), "\xDA" + std::string(14, '\xC4') + "\xBF");
  EXPECT_EQ(at(first, 8, 65, 5), "Clave");
  EXPECT_EQ(at(first, 8, 72, 5), "     ");
  EXPECT_EQ(at(keys.screens[2], 8, 72, 5), "**   ");  // two positions taken
  EXPECT_EQ(at(keys.screens[3], 8, 72, 5), "* *  ");  // Esc at 3 marks it; 2 is asked again, blank
  EXPECT_EQ(at(keys.screens[6], 8, 72, 5), "**** ");
  EXPECT_EQ(access.accessRefused, 0);
}

TEST_F(PasswordFixture, OptionWithoutRecordIsRefused) {
  // The file ends at record 6. Five blanks would equal a blank password, so this shows that a
  // missing record does not count as one.
  keys.pushAll(kEnter + kEnter + kEnter + kEnter + kEnter);
  AccessCheckFields access{40, 0};
  CheckOptionPassword(ctx, access, ed, sb);
  EXPECT_EQ(access.accessRefused, 1);
}

}  // namespace
}  // namespace klv
