/*
 * Feeds scripted keys to the field editor and checks the text it returns, the key and status it
 * ends with, and what it leaves on the screen. Rig ties a bench, a key source and an EditorCommon
 * together; its edit method loads the common fields, queues the keys and calls EDLGRL. A probe in
 * the key source runs at each wait for a key, which lets tests look at the screen in the middle of
 * an edit. The remaining tests cover the call with explicit arguments, a run without a terminal,
 * and masked fields.
 */
#include "shared/editor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "testkit/bench.h"
#include "testkit/probekeys.h"

namespace klv {
namespace {

using test::ProbeKeys;

constexpr int kRow = 10, kCol = 20;
const Key Home = Key::ext(key::Home), End = Key::ext(key::End), Left = Key::ext(key::Left),
          Right = Key::ext(key::Right), Del = Key::ext(key::Del), Ins = Key::ext(key::Ins),
          Bs = Key::chr(key::Backspace), Enter = Key::chr(key::Enter);

// Going through unsigned char keeps codes above 127 positive, so "\xA4" becomes key 0xA4 and not a
// negative number.
std::vector<Key> chars(const std::string& s) {
  std::vector<Key> v;
  for (unsigned char c : s) v.push_back(Key::chr(c));
  return v;
}
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Rig {
  test::TestBench tb;
  ProbeKeys keys;
  std::ostringstream log;
  // Has to stay below tb, keys and log: members are built in the order they are declared, and the
  // context is built from those three.
  ProgramContext ctx{tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log};
  EditorCommon ed;
  int key = -1;

  // The colours set here are the ones the field must show while it is edited; EDLGRL leaves others
  // behind when it returns.
  void edit(const std::string& text, int kind, int length, const std::vector<Key>& ks, EditorOptions opt = {}) {
    ed.editColumn = kCol;
    ed.editRow = kRow;
    ed.editLength = length;
    ed.editText = text;
    ed.fieldKind = kind;
    ctx.screen.color(15, 1);
    keys.script.pushAll(ks);
    key = EDLGRL(ctx, ed, opt);
  }
};

// Status 2 means Enter ended the field; status 1 means it ended by filling up or by Esc, an arrow
// or a function key. Filling up also reports key 13, so only the status tells it from Enter. In an
// untouched field the first accepted character replaces the text: " 12" and then 3 gives "3". Any
// Right before it keeps the text, so the 3 goes in after the 1 and gives "132". A refused or
// control character leaves the field untouched.
TEST(Editor, KeyTables) {
  struct Case {
    const char* name;
    std::string text;
    int kind, length;
    std::vector<Key> keys;
    EditorBuild build;
    std::string result;
    int exitKey, status;
    unsigned beeps;
  } cases[] = {
      {"length 1 ends on one character", "", 0, 1, chars("a"), EditorBuild::Current, "a", 13, 1, 0},
      {"End on a full field ends at once", "ABCDE", 0, 5, {End}, EditorBuild::Current, "ABCDE", 13, 1, 0},
      {"Right to the end of a full field", "ABCDE", 0, 5, {Right, Right, Right, Right, Right},
       EditorBuild::Current, "ABCDE", 13, 1, 0},
      {"first digit replaces, leading blank dropped", " 12", 1, 5, chars("3") + std::vector<Key>{Enter},
       EditorBuild::Current, "3", 13, 2, 0},
      {"Right first keeps the text", " 12", 1, 5, std::vector<Key>{Right} + chars("3") + std::vector<Key>{Enter},
       EditorBuild::Current, "132", 13, 2, 0},
      {"full field, Home, insert drops", "ABCDE", 0, 5, std::vector<Key>{Home} + chars("x") + std::vector<Key>{Enter},
       EditorBuild::Current, "ABCDE", 13, 2, 0},
      {"full field, Home, overwrite", "ABCDE", 0, 5, std::vector<Key>{Home, Ins} + chars("xy") + std::vector<Key>{Enter},
       EditorBuild::Current, "xyCDE", 13, 2, 0},
      {"overwrite at the end appends", "ab", 0, 5, std::vector<Key>{End, Ins} + chars("c") + std::vector<Key>{Enter},
       EditorBuild::Current, "abc", 13, 2, 0},
      {"kind 1 refuses a point with a beep", "", 1, 5, chars(".5") + std::vector<Key>{Enter}, EditorBuild::Current,
       "5", 13, 2, 1},
      {"a refused key leaves the field untouched", "12", 1, 5, chars(".3") + std::vector<Key>{Enter},
       EditorBuild::Current, "3", 13, 2, 1},
      {"kind 2 takes -12.5", "", 2, 8, chars("-12.5") + std::vector<Key>{Enter}, EditorBuild::Current, "-12.5", 13,
       2, 0},
      {"kind 2 refuses letters", "", 2, 8, chars("1a") + std::vector<Key>{Enter}, EditorBuild::Current, "1", 13, 2, 1},
      {"older build takes letters in kind 1", "", 1, 5, chars("ab") + std::vector<Key>{Enter}, EditorBuild::Older,
       "ab", 13, 2, 0},
      {"older build takes letters in kind 2", "", 2, 5, chars("x.") + std::vector<Key>{Enter}, EditorBuild::Older,
       "x.", 13, 2, 0},
      {"older build keeps the kind 3 blank", " ab", 3, 5, {Enter}, EditorBuild::Older, " ab", 13, 2, 0},
      {"Backspace and Left at the start", "abc", 0, 10, {Bs, Left, Enter}, EditorBuild::Current, "abc", 13, 2, 0},
      {"Backspace in the middle", "abcd", 0, 10, {End, Left, Bs, Enter}, EditorBuild::Current, "abd", 13, 2, 0},
      {"Del under the cursor", "abcd", 0, 10, {Home, Del, Enter}, EditorBuild::Current, "bcd", 13, 2, 0},
      {"Del at the end does nothing", "ab", 0, 10, {End, Del, Enter}, EditorBuild::Current, "ab", 13, 2, 0},
      {"insert in the middle", "abd", 0, 10, std::vector<Key>{Right, Right} + chars("c") + std::vector<Key>{Enter},
       EditorBuild::Current, "abcd", 13, 2, 0},
      {"typing fills the field and ends", "", 0, 3, chars("abc"), EditorBuild::Current, "abc", 13, 1, 0},
      {"control character ignored, field still untouched", "xyz", 0, 5, {Key::chr(key::Tab), Key::chr('a'), Enter},
       EditorBuild::Current, "a", 13, 2, 0},
      {"kind 3 keeps one leading blank", " ab", 3, 5, {Enter}, EditorBuild::Current, " ab", 13, 2, 0},
      {"other kinds drop it", "  ab  ", 0, 8, {Enter}, EditorBuild::Current, " ab", 13, 2, 0},
      {"all blanks start empty", "     ", 0, 5, chars("q") + std::vector<Key>{Enter}, EditorBuild::Current, "q", 13, 2,
       0},
      {"accented letters are printable", "", 0, 1, chars("\xA4"), EditorBuild::Current, "\xA4", 13, 1, 0},
      {"Esc", "ab", 0, 5, {Key::chr(key::Esc)}, EditorBuild::Current, "ab", 27, 1, 0},
      {"Up", "ab", 0, 5, {Key::ext(key::Up)}, EditorBuild::Current, "ab", 72, 1, 0},
      {"Down", "ab", 0, 5, {Key::ext(key::Down)}, EditorBuild::Current, "ab", 80, 1, 0},
      {"F1", "ab", 0, 5, {Key::ext(key::F1)}, EditorBuild::Current, "ab", 59, 1, 0},
      {"F8", "ab", 0, 5, {Key::ext(key::F8)}, EditorBuild::Current, "ab", 66, 1, 0},
      {"F10", "ab", 0, 5, {Key::ext(key::F10)}, EditorBuild::Current, "ab", 68, 1, 0},
      {"other extended key only marks the field", "ab", 0, 5, {Key::ext(key::PgUp), Key::ext(key::PgDn),
       Key::chr('c'), Key::chr(key::Esc)}, EditorBuild::Current, "cab", 27, 1, 0},
      {"F11, Shift-Tab and Alt+A only mark the field", "ab", 0, 5, {Key::ext(key::F11), Key::ext(key::ShiftTab),
       Key::ext(30), Key::chr('X'), Key::chr(key::Esc)}, EditorBuild::Current, "Xab", 27, 1, 0},
      {"trailing blanks typed are dropped", "", 3, 5, chars("a  ") + std::vector<Key>{Enter}, EditorBuild::Current,
       "a", 13, 2, 0},
  };
  for (const auto& k : cases) {
    Rig rig;
    rig.edit(k.text, k.kind, k.length, k.keys, EditorOptions{k.build, EditMask::None});
    SCOPED_TRACE(k.name);
    EXPECT_EQ(rig.ed.editText, k.result);
    EXPECT_EQ(rig.key, k.exitKey);
    EXPECT_EQ(rig.ed.exitKey, k.exitKey);
    EXPECT_EQ(rig.ed.editStatus, k.status);
    EXPECT_EQ(rig.tb.beeps(), k.beeps);
    // Keys left over would mean that the editor returned before the end of the script, even if
    // text and exit key happen to match.
    EXPECT_EQ(rig.keys.script.remaining(), 0u);
    // The field is left showing the text in 16 on 15, colours left so.
    const std::string shown = k.result + std::string(static_cast<std::size_t>(k.length) - k.result.size(), ' ');
    EXPECT_EQ(rig.tb.at(kRow, kCol, k.length), shown);
    // Foreground 16 is colour 0 plus the blink bit, 0x80, and background 15 keeps three bits and
    // becomes 7, or 0x70. Together they make 0xF0.
    for (int c = kCol; c < kCol + k.length; ++c) EXPECT_EQ(rig.tb.attrAt(kRow, c), 0xF0);
    // The cell just after the field keeps the screen's own colours, so the editor must not write
    // beyond editLength.
    EXPECT_EQ(rig.tb.attrAt(kRow, kCol + k.length), makeAttr(7, 0));
    EXPECT_EQ(rig.ctx.screen.fg(), 16);
    EXPECT_EQ(rig.ctx.screen.bg(), 15 & 7);  // the background keeps three bits
    EXPECT_FALSE(rig.tb.video().state().cursorVisible);
  }
}

TEST(Editor, DrawsInTheCallersColoursWithCursorAndShape) {
  Rig rig;
  struct Seen {
    std::string field;
    int cursorCol, shapeStart;
    bool visible;
    std::uint8_t attr;
  };
  std::vector<Seen> seen;
  // The probe runs before each key is handed over, so seen[n] is the screen after the first n
  // keys. seen[0] is the field as first drawn, seen[4] follows Ins, and the state after the
  // closing Enter is not recorded.
  rig.keys.probe = [&] {
    const auto& st = rig.tb.video().state();
    seen.push_back({rig.tb.at(kRow, kCol, 6), st.cursorCol, st.cursorStart, st.cursorVisible != 0,
                    rig.tb.attrAt(kRow, kCol + 5)});
  };
  rig.edit("  ", 0, 6, {Key::chr('a'), Key::chr('b'), Home, Ins, Key::chr('X'), Enter});
  // Six keys, six waits. The test stops here on any other count, since the entries are indexed
  // below.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].field, "      ");  // all blanks: empty, cursor at the first column
  EXPECT_EQ(seen[0].cursorCol, kCol);
  EXPECT_EQ(seen[2].field, "ab    ");
  EXPECT_EQ(seen[2].cursorCol, kCol + 2);
  EXPECT_EQ(seen[3].cursorCol, kCol);
  EXPECT_EQ(seen[3].shapeStart, 7);  // insert: underline
  EXPECT_EQ(seen[4].shapeStart, 0);  // overwrite: block
  EXPECT_EQ(seen[5].field, "Xb    ");
  EXPECT_EQ(seen[5].cursorCol, kCol + 1);
  for (const auto& s : seen) {
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.attr, makeAttr(15, 1));
  }
  EXPECT_EQ(rig.ed.editText, "Xb");
}

TEST(Editor, ExplicitArgumentsAndUnattendedRun) {
  test::TestBench tb;
  NoKeys keys;
  std::ostringstream log;
  ProgramContext ctx(tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log);
  EditorCommon ed;
  ed.fieldKind = 1;
  int col = 5, row = 7, len = 4, key = 0;
  // In this form position, length, text and key travel as arguments, while the field kind still
  // comes from ed. The text is changed in place and loses its trailing blanks, and the exit key is
  // returned both in key and in ed.exitKey.
  std::string text = "12  ";
  EDLGRL(ctx, ed, col, row, len, text, key);
  EXPECT_EQ(key, 27);  // no one at the terminal: Esc at once
  EXPECT_EQ(ed.exitKey, 27);
  EXPECT_EQ(text, "12");
  EXPECT_EQ(tb.at(7, 5, 4), "12  ");
}

// A masked field never holds a typed character in video memory, at any key.
TEST(Editor, MaskedFieldNeverShowsTheText) {
  // Characters that appear nowhere else on the bench's screen, so finding one in any cell means
  // that the field leaked it.
  const std::string secret = "QZ\x9BJ";
  for (EditMask mask : {EditMask::Stars, EditMask::Blank}) {
    Rig rig;
    int waits = 0;
    // Scans the whole screen and not just the field, so a character written to a wrong place is
    // found too. A failed ASSERT leaves only this lambda; the test itself goes on.
    auto clean = [&] {
      for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
          ASSERT_EQ(secret.find(static_cast<char>(rig.tb.video().charAt(r, c))), std::string::npos)
              << "at " << r << "," << c << " after " << waits << " keys";
    };
    rig.keys.probe = [&] {
      clean();
      ++waits;
    };
    // An old text, edits and the typed secret, then the five one-character
    // positions of a password prompt.
    rig.edit("JJ", 3, 5, {Key::chr('Q'), Key::chr('Z'), Left, Key::chr('\x9B'), End, Key::chr('J'), Enter},
             EditorOptions{EditorBuild::Current, mask});
    clean();
    // Q replaces the old JJ and Z follows it. Left steps back so that 0x9B is inserted between the
    // two, and End puts J last. Four characters do not fill a length of 5, which is why the script
    // needs Enter.
    EXPECT_EQ(rig.ed.editText, "Q\x9BZJ");
    EXPECT_EQ(rig.tb.at(kRow, kCol, 5), mask == EditMask::Stars ? "**** " : "     ");
    for (char c : secret) {
      rig.edit("", 3, 1, {Key::chr(c)}, EditorOptions{EditorBuild::Current, mask});
      clean();
      EXPECT_EQ(rig.ed.editText, std::string(1, c));
      EXPECT_EQ(rig.key, 13);
      EXPECT_EQ(rig.tb.at(kRow, kCol, 1), mask == EditMask::Stars ? "*" : " ");
    }
    // One wait for each key: seven in the long edit and one for each of the four single
    // characters. A lower count would mean that clean did not run at every key.
    EXPECT_EQ(waits, 7 + 4);
  }
}

}  // namespace
}  // namespace klv
