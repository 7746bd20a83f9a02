/*
 * Tests a pick list from the inside out: the browsing keys alone, then the window around them,
 * then the hand-over of the chosen code between two programs. Browsing works on entry numbers from
 * 1 and gets each line's text from a function, so no index file is needed. The window runs the
 * build step, the sort step, whose result is the number of entries, and then the browsing, and
 * puts the caller's screen back at the end. In the hand-over, the code travels through a small
 * file that the caller blanks before it starts the list program.
 */
#include "shared/picklist.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/files.h"
#include "platform/video.h"
#include "platform/text.h"
#include "testkit/bench.h"
#include "testkit/keyshots.h"

namespace klv {
namespace {

const Key kEnter = Key::chr(key::Enter);
const Key kUp = Key::ext(key::Up), kDown = Key::ext(key::Down);
const Key kPgUp = Key::ext(key::PgUp), kPgDn = Key::ext(key::PgDn);
const Key kEsc = Key::chr(key::Esc);

// Entry e shows as "E" and its number in three places.
std::string entryLine(long e) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "E%03ld", e);
  return buf;
}

std::vector<std::uint8_t> image(const VideoMemory& vm) {
  std::vector<std::uint8_t> v(kScreenBytes);
  vm.copyOut(v.data());
  return v;
}

constexpr int kColumn = 66;

TEST(PickBrowse, KeysMoveTheHighlightAndThePage) {
  struct Case {
    const char* name;
    long n;
    std::vector<Key> keys;  // before the Enter
    // The entries on the first and last filled row at the end, and the highlighted one, which
    // Enter returns.
    long firstShown, lastShown, chosen;
  };
  // A page is 12 rows, 9 to 20, and opens with its last entry highlighted. With 30 entries, PgDn
  // goes from 1-12 to 13-24, and the next one stops at 19-30 so that the page stays full. PgUp
  // then shows 7-18 and highlights the first row. Up and Down scroll by one entry only when the
  // highlight is at the edge of the page.
  const Case cases[] = {
      {"first page of 30 highlights entry 12", 30, {}, 1, 12, 12},
      {"PgDn by 12", 30, {kPgDn}, 13, 24, 24},
      {"second PgDn stops at the last page", 30, {kPgDn, kPgDn}, 19, 30, 30},
      {"PgUp after the end", 30, {kPgDn, kPgDn, kPgUp}, 7, 18, 7},
      {"PgUp on the first page", 30, {kPgUp}, 1, 12, 1},
      {"Down at row 20 scrolls one entry", 30, {kDown}, 2, 13, 13},
      {"Up at row 9 scrolls one back", 30, {kPgDn, kPgDn, kPgUp, kUp}, 6, 17, 6},
      {"Up from the last row moves the highlight", 30, {kUp, kUp}, 1, 12, 10},
      {"Down on entry 30 does nothing", 30, {kPgDn, kPgDn, kDown}, 19, 30, 30},
      {"Up on entry 1 does nothing", 30, {kPgUp, kUp}, 1, 12, 1},
      {"5 entries: last one highlighted", 5, {}, 1, 5, 5},
      {"5 entries: PgDn keeps them", 5, {kPgDn}, 1, 5, 5},
      {"5 entries: PgUp keeps them", 5, {kPgUp}, 1, 5, 1},
      {"5 entries: Down on the last", 5, {kDown}, 1, 5, 5},
      {"5 entries: Up then Esc and letters are ignored", 5, {kUp, kEsc, Key::chr('C'), Key::ext(key::End)}, 1, 5, 4},
      {"one entry", 1, {kUp, kDown, kPgDn}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    test::TestBench b;
    b.keys().pushAll(c.keys);
    b.keys().push(kEnter);
    long chosen = BrowsePickList(b.ctx(), c.n, kColumn, entryLine);
    EXPECT_EQ(chosen, c.chosen) << c.name;
    EXPECT_EQ(b.keys().remaining(), 0u) << c.name;
    for (long e = c.firstShown; e <= c.lastShown; ++e) {
      int row = 9 + static_cast<int>(e - c.firstShown);
      EXPECT_EQ(b.at(row, kColumn, 4), entryLine(e)) << c.name << " row " << row;
      // Checks the other rows too, so a highlight left behind on an earlier entry fails.
      std::uint8_t expected = e == c.chosen ? makeAttr(15, 1) : makeAttr(15, 7);
      EXPECT_EQ(b.attrAt(row, kColumn), expected) << c.name << " row " << row << "\n" << b.screenDump();
    }
  }
}

TEST(PickBrowse, KeyHookCancelsOrIsIgnored) {
  for (Key k : {Key::ext(key::End), Key::chr('C'), Key::chr('c')}) {
    test::TestBench b;
    b.keys().push(kEsc);  // not a cancel key
    b.keys().push(k);
    // 0 means cancelled, which cannot be mistaken for a choice because entries count from 1. Both
    // keys being used up shows that Esc reached the list and was passed over.
    EXPECT_EQ(BrowsePickList(b.ctx(), 3, kColumn, entryLine, CancelOnEndOrC), 0);
    EXPECT_EQ(b.keys().remaining(), 0u);
  }
}

// The sunken box leaves rows 9 to 20 and columns 66 to 77 inside, just the 12 rows of a page and
// the 12 columns of the heading. The notFound text is split in two because the letter a after \xa1
// would otherwise be read as one more hex digit.
PickWindowLayout testLayout() {
  return PickWindowLayout{.raised = {6, 64, 15, 14},
                          .sunken = {8, 65, 12, 12},
                          .headingColumn = 66,
                          .heading = "Cat  Nombre ",
                          .lineColumn = 66,
                          .helpTail = "    END C=cancelar",
                          .helpMarks = {{50, "END"}, {54, "C"}},
                          .notFound = " No encontr\xa2 la categor\xa1"
                                      "a..."};
}

// A caller's screen in many colours.
void drawCaller(Screen& s) {
  for (int r = 1; r <= kRows; ++r) {
    s.color(r % 16, r % 8);
    // Each row gets its own letter, 'A' + r, so a row put back in the wrong place shows; row 24
    // becomes 'Y'.
    s.printAt(r, 1, std::string(kCols, static_cast<char>('A' + r)));
  }
  s.locate(8, 43);
}

TEST(PickWindow, DrawsStepsBrowsesAndRestoresTheCallersScreen) {
  test::TestBench b;
  drawCaller(b.ctx().screen);
  const auto before = image(b.video());
  std::vector<std::string> rows24;
  // Row 24 is copied from inside the steps, as the messages shown there are gone when the window
  // closes.
  PickListSteps steps{.buildIndex = [&] { rows24.push_back(b.row(24)); },
                      .sortIndex =
                          [&] {
                            rows24.push_back(b.row(24));
                            return 3L;
                          },
                      .entryLine = entryLine};
  b.keys().push(kUp);
  b.keys().push(kEnter);
  long chosen = RunPickWindow(b.ctx(), testLayout(), steps, [&](const Key&) { return PickKeyAnswer::Ignore; });
  // The sort step reported 3 entries, so entry 3 was highlighted and one Up makes it 2.
  EXPECT_EQ(chosen, 2);
  ASSERT_EQ(rows24.size(), 2u);
  EXPECT_EQ(rows24[0].substr(0, 38), "YCreando Indice, Favor de Esperar...  ");
  // The messages cover columns 2 to 79 only, so the caller's Y is still there in columns 1 and 80:
  // 38 + 41 + 1 = 80.
  EXPECT_EQ(rows24[0].substr(38), std::string(41, ' ') + "Y");
  EXPECT_EQ(rows24[1].substr(0, 38), "YOrdenando Indice, Favor de Esperar...");
  EXPECT_EQ(image(b.video()), before) << b.screenDump();
}

// A bench whose key waits keep the screen.
struct ShotBench {
  // ctx uses the video of tb and the keys and log declared before it, so the order of the members
  // matters.
  test::TestBench tb;
  test::ShotKeys keys{tb.video()};
  std::ostringstream log;
  ProgramContext ctx{tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log};
};

TEST(PickWindow, WindowAndHelpLineWhileBrowsing) {
  ShotBench b;
  drawCaller(b.ctx.screen);
  PickListSteps steps{.buildIndex = [] {}, .sortIndex = [] { return 2L; }, .entryLine = entryLine};
  b.keys.push(kEnter);
  EXPECT_EQ(RunPickWindow(b.ctx, testLayout(), steps), 2);
  // Enter is the only key waited for, and its shot is the only view of the open window, since the
  // caller's screen is back afterwards.
  ASSERT_EQ(b.keys.shots.size(), 1u);
  const auto& shot = b.keys.shots[0];
  EXPECT_EQ(test::shotText(shot, 7, 66, 12), "Cat  Nombre ");
  EXPECT_EQ(test::shotAttr(shot, 7, 66), makeAttr(0, 7));
  EXPECT_EQ(test::shotText(shot, 9, 66, 4), "E001");
  EXPECT_EQ(test::shotText(shot, 10, 66, 4), "E002");
  // With two entries, the rows below must be blank and not show the caller's letters.
  EXPECT_EQ(test::shotText(shot, 11, 66, 4), std::string(4, ' '));  // inside the sunken box
  EXPECT_EQ(test::shotText(shot, 24, 1, 80),
            std::string(" ") + " \x18 \x19 PgDn PgUp=desplazarse    Enter=insertar    END C=cancelar" +
                std::string(17, ' '));
  // The shared part of the line ends at column 45, and the four blanks that open helpTail put END
  // at 50 and C at 54. helpMarks holds screen columns, so it must change together with helpTail.
  for (int col : {3, 5, 7, 12, 32, 50, 54}) EXPECT_EQ(test::shotAttr(shot, 24, col), makeAttr(16, 15)) << col;
  EXPECT_EQ(test::shotAttr(shot, 24, 2), makeAttr(15, 7));
}

TEST(PickWindow, EmptyIndexShowsTheNotFoundMessage) {
  ShotBench b;
  drawCaller(b.ctx.screen);
  const auto before = image(b.tb.video());
  PickListSteps steps{.buildIndex = [] {}, .sortIndex = [] { return 0L; }, .entryLine = entryLine};
  // With no entries there is no browsing; the message itself waits for one key, and an x will do.
  b.keys.push(Key::chr('x'));
  auto beeps = b.tb.beeps();
  EXPECT_EQ(RunPickWindow(b.ctx, testLayout(), steps, CancelOnEndOrC), 0);
  ASSERT_EQ(b.keys.shots.size(), 1u);
  const auto& shot = b.keys.shots[0];
  EXPECT_EQ(test::shotText(shot, 24, 2, 78), padRight(testLayout().notFound, 78));
  EXPECT_EQ(test::shotAttr(shot, 24, 79), makeAttr(16, 15));
  EXPECT_EQ(b.tb.beeps(), beeps + 1);
  EXPECT_EQ(image(b.tb.video()), before);
}

TEST(HandOver, CallerBlanksRunsTheListAndReadsTheCode) {
  test::TestBench b;
  // The old code is there to show that it is blanked before the list runs; otherwise a cancelled
  // list would seem to have chosen it.
  b.writeFile("057KLV.KLV", "99999");
  std::string seenByChild;
  b.processes().addProgram("PLUKLV", [&] {
    seenByChild = b.readFile("057KLV.KLV");
    HandBack(b.ctx(), kPluHandOver, "123");
    return 0;
  });
  // The code comes back at the field's full width of five, padded with blanks.
  EXPECT_EQ(PickFromList(b.ctx(), kPluHandOver), "123  ");
  EXPECT_EQ(seenByChild, "     ");
  EXPECT_EQ(b.readFile("057KLV.KLV"), "123  ");
  EXPECT_EQ(b.processes().calls(), std::vector<std::string>{"PLUKLV"});
}

TEST(HandOver, ListThatDoesNotRunMeansNothingChosen) {
  test::TestBench b;
  b.writeFile("058KLV.KLV", "12");
  // No list program is set up on this bench, so the run fails. The blanking done beforehand makes
  // that look like a cancelled list, and the old "12" is not returned.
  std::string code = PickFromList(b.ctx(), kCategoryHandOver);
  EXPECT_EQ(code, "  ");
  EXPECT_TRUE(NothingChosen(code));
  // One character is enough to count as a choice; only a fully blank code means none.
  EXPECT_FALSE(NothingChosen("1 "));
  EXPECT_EQ(b.readFile("058KLV.KLV").size(), 2u);
}

}  // namespace
}  // namespace klv
