/*
 * Draws boxes, coloured text, a function key bar and a pop-up menu on a test bench's text screen,
 * then compares characters and attributes with exact expected values. Where clearScreen runs
 * first, the cells start as blanks in grey on black, so a cell painted by mistake stands out. The
 * pop-up reads its keys from a script that has to be filled before the menu runs: the call returns
 * on a deciding key and throws when the script runs dry. The helpers give the pop-up tests one
 * common menu, one box and one way to find the highlighted row.
 */
#include "shell/menuwidgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "testkit/bench.h"

namespace klv {
namespace {

constexpr std::uint8_t kFace = makeAttr(15, 7);       // box face and items
constexpr std::uint8_t kEdge = makeAttr(0, 7);        // lower and right edges
constexpr std::uint8_t kHighlight = makeAttr(15, 1);  // the highlighted item
constexpr std::uint8_t kPlain = makeAttr(7, 0);

void clearScreen(test::TestBench& tb) {
  tb.ctx().screen.color(7, 0);
  tb.ctx().screen.cls();
}

MenuItems threeItems() {
  MenuItems m;
  m[0] = "1) Uno";
  m[1] = "2) Dos";
  m[2] = "3) Tres";
  return m;
}

// Rows of the items whose cells carry the highlight colour.
std::vector<int> highlightedRows(const test::TestBench& tb, int top, int left, int right, int count) {
  std::vector<int> rows;
  for (int r = top + 1; r <= top + count; ++r) {
    // A row counts only when every inner cell is highlighted, so a bar painted short drops out of
    // the result. For the box from column 10 to 29 that means columns 11 to 28, 18 cells.
    bool all = true;
    for (int c = left + 1; c < right; ++c) all = all && tb.attrAt(r, c) == kHighlight;
    if (all) rows.push_back(r);
  }
  return rows;
}

TEST(MenuBox, MenuStyleCellByCellWithTheBarsLowerRightEdge) {
  test::TestBench tb;
  clearScreen(tb);
  DrawMenuBox(tb.ctx().screen, 8, 10, 12, 29, 257);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      std::string ch = " ";
      std::uint8_t a = kPlain;
      if (r >= 8 && r <= 12 && c >= 10 && c <= 29) {
        const bool edgeCol = c == 10 || c == 29;
        if (r == 8)
          ch = c == 10 ? "┌" : c == 29 ? "┐" : "─";
        else if (r == 12)
          ch = c == 10 ? "└" : c == 29 ? "┘" : "─";
        else
          ch = edgeCol ? "│" : " ";
        a = kFace;
        // The shaded edge takes the bottom row from column 11 and the right column from row 9. The
        // corners at (12, 10) and (8, 29) therefore keep the face colour.
        if ((r == 12 && c > 10) || (c == 29 && r > 8)) a = kEdge;
      }
      // Drawing the box also paints these cells far outside it: column 80 in rows 23 and 24, and
      // row 25 from column 2.
      if (c == 80 && (r == 23 || r == 24)) ch = "│", a = kEdge;
      if (r == 25 && c >= 2) ch = c == 80 ? "┘" : "─", a = kEdge;
      ASSERT_EQ(tb.at(r, c, 1), cp(ch)) << r << "," << c;
      ASSERT_EQ(tb.attrAt(r, c), a) << r << "," << c;
    }
}

TEST(MenuBox, LineStyles) {
  struct Case {
    int style;
    const char *topLeft, *topRight, *bottomLeft, *bottomRight, *horizontal, *vertical;
  };
  // Style 42 is the character code of '*', and that one character serves for every corner and
  // side. The other styles listed pick sets of line-drawing characters.
  const Case cases[] = {
      {259, "┌", "┐", "└", "┘", "─", "│"},
      {256, "╒", "┐", "╘", "╛", "═", "│"},
      {258, "╔", "╗", "╚", "╝", "═", "│"},
      {42, "*", "*", "*", "*", "*", "*"},
  };
  for (const Case& k : cases) {
    test::TestBench tb;
    clearScreen(tb);
    DrawMenuBox(tb.ctx().screen, 3, 5, 6, 12, k.style);
    SCOPED_TRACE(k.style);
    EXPECT_EQ(tb.at(3, 5, 1), cp(k.topLeft));
    EXPECT_EQ(tb.at(3, 6, 6), std::string(6, cp(k.horizontal)[0]));
    EXPECT_EQ(tb.at(3, 12, 1), cp(k.topRight));
    EXPECT_EQ(tb.at(4, 5, 1), cp(k.vertical));
    EXPECT_EQ(tb.at(5, 12, 1), cp(k.vertical));
    EXPECT_EQ(tb.at(4, 6, 6), "      ");
    EXPECT_EQ(tb.at(6, 5, 1), cp(k.bottomLeft));
    EXPECT_EQ(tb.at(6, 6, 6), std::string(6, cp(k.horizontal)[0]));
    EXPECT_EQ(tb.at(6, 12, 1), cp(k.bottomRight));
    EXPECT_EQ(tb.at(23, 80, 1), cp(k.vertical));
  }
}

TEST(PrintAtInColour, CodesOneAndTwoAreWhiteOnGreyOthersKeepTheColourThenGreyOnBlack) {
  for (int code : {0, 1, 2, 3}) {
    test::TestBench tb;
    Screen& s = tb.ctx().screen;
    // Yellow on red differs from both white on grey and the closing grey on black, so it shows
    // which codes set their own colour.
    s.color(14, 4);
    PrintAtInColour(s, 5, 7, "ab", code);
    SCOPED_TRACE(code);
    EXPECT_EQ(tb.at(5, 7, 2), "ab");
    EXPECT_EQ(tb.attrAt(5, 8), code == 1 || code == 2 ? kFace : makeAttr(14, 4));
    EXPECT_EQ(s.row(), 5);
    EXPECT_EQ(s.col(), 9);
    EXPECT_EQ(s.fg(), 7);
    EXPECT_EQ(s.bg(), 0);
  }
}

TEST(FunctionKeyBar, MenuLabelsCellByCell) {
  test::TestBench tb;
  clearScreen(tb);
  std::array<std::string, 8> labels;
  const char* texts[] = {"Ventas,Totales",    "Ventas,Localiz",     "Ventas,Plu",   "Ventas,Mesero",
                         "Venta en,Unidades", "Clientes,Atendidos", "Paráme-,tros", "Salir del,Sistema"};
  for (int i = 0; i < 8; ++i) labels[static_cast<std::size_t>(i)] = cp(texts[i]);
  DrawFunctionKeyBar(tb.ctx().screen, 22, labels);
  // Each part centred in its key's 9 columns, halves to the even neighbour.
  EXPECT_EQ(tb.row(22), "┌──F1────┬───F2────┬───F3────┬───F4────┬───F5────┬───F6────┬───F7────┬───F8────┐");
  // Key 1's nine columns are 1 to 9 and include the frame. Six letters leave 3 blanks, and half of
  // that, 1.5, rounds to 2 on the left; eight leave 1, and 0.5 rounds to 0; in row 24 the four of
  // "tros" leave 5, and 2.5 rounds to 2.
  EXPECT_EQ(tb.row(23), "│ Ventas │  Ventas │  Ventas │  Ventas │Venta en │Clientes │ Paráme- │Salir del│");
  EXPECT_EQ(tb.row(24), "│Totales │ Localiz │   Plu   │  Mesero │Unidades │Atendidos│  tros   │ Sistema │");
  EXPECT_EQ(tb.row(25), "└──────────────────────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(tb.at(23, 62, 7), cp("Paráme-"));
  EXPECT_EQ(tb.at(24, 63, 4), "tros");
  for (int r = 22; r <= 25; ++r)
    for (int c = 1; c <= kCols; ++c) ASSERT_EQ(tb.attrAt(r, c), kFace) << r << "," << c;
  EXPECT_EQ(tb.attrAt(21, 1), kPlain);
  EXPECT_EQ(tb.ctx().screen.fg(), 7);
}

TEST(FunctionKeyBar, LabelWithoutCommaStaysOnTheFirstLine) {
  test::TestBench tb;
  clearScreen(tb);
  std::array<std::string, 8> labels{"Uno", "", "", "", "", "", "", "a,b,c"};
  DrawFunctionKeyBar(tb.ctx().screen, 2, labels);
  EXPECT_EQ(tb.row(3).substr(0, 14), "│  Uno   │");
  EXPECT_EQ(tb.row(4).substr(0, 14), "│        │");
  // Split at the last comma.
  EXPECT_EQ(tb.at(3, 71, 9), "   a,b   ");
  EXPECT_EQ(tb.at(4, 71, 9), "    c    ");
}

// A three-item pop-up in the box (8, 10) to (12, 29), starting at `start`.
struct PopUpRun {
  // Goes in as the item to highlight first and comes back as the choice: an item number, or 100
  // plus the number of a function key, so F5 gives 105.
  int currentItem;
  int lastKey;
};

PopUpRun runPopUp(test::TestBench& tb, const std::vector<Key>& keys, int start = 1, MenuItems* out = nullptr) {
  MenuItems items = threeItems();
  tb.keys().pushAll(keys);
  // No test expects -1, so a last key the menu fails to set would show. The 0 passed before
  // lastKey asks for the box and items to be drawn, where 1 means they already are.
  PopUpRun r{start, -1};
  ShowPopUpMenu(tb.ctx(), 8, 10, 12, 29, 3, items, 257, r.currentItem, 0, r.lastKey);
  if (out) *out = items;
  return r;
}

TEST(PopUpMenu, KeysChooseMoveOrLeave) {
  const Key enter = Key::chr(key::Enter), esc = Key::chr(key::Esc);
  struct Case {
    const char* what;
    int start;
    std::vector<Key> keys;
    int item, lastKey;
  };
  const Case cases[] = {
      {"Enter takes the highlighted item", 2, {enter}, 2, 0},
      {"Up on item 1 wraps to the last", 1, {Key::ext(key::Up), enter}, 3, 0},
      {"Down on the last wraps to item 1", 3, {Key::ext(key::Down), enter}, 1, 0},
      {"Down Down Up", 1, {Key::ext(key::Down), Key::ext(key::Down), Key::ext(key::Up), enter}, 2, 0},
      {"a digit chooses at once", 1, {Key::chr('3')}, 3, 0},
      {"0, 9, 4, letters and other keys are ignored",
       2,
       {Key::chr('0'), Key::chr('9'), Key::chr('4'), Key::chr('a'), Key::chr('X'), Key::chr(' '), Key::ext(key::PgDn),
        Key::ext(key::Left), enter},
       2,
       0},
      {"Home", 3, {Key::ext(key::Home), enter}, 1, 0},
      {"End", 1, {Key::ext(key::End), enter}, 3, 0},
      {"F1 gives 101", 2, {Key::ext(key::F1)}, 101, 0},
      {"F5 gives 105", 1, {Key::ext(key::F5)}, 105, 0},
      {"F8 gives 108", 3, {Key::ext(key::F8)}, 108, 0},
      {"F9 and F10 are ignored", 1, {Key::ext(key::F9), Key::ext(key::F10), enter}, 1, 0},
      {"Esc keeps the highlighted item", 1, {Key::ext(key::Down), esc}, 2, 27},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestBench tb;
    clearScreen(tb);
    const PopUpRun r = runPopUp(tb, k.keys, k.start);
    EXPECT_EQ(r.currentItem, k.item);
    EXPECT_EQ(r.lastKey, k.lastKey);
    EXPECT_EQ(tb.keys().remaining(), 0u);
    // One item highlighted: the chosen one, or the one left highlighted.
    const int shown = k.item > 100 ? k.start : k.item;
    EXPECT_EQ(highlightedRows(tb, 8, 10, 29, 3), std::vector<int>{8 + shown});
  }
}

TEST(PopUpMenu, DrawsBoxAndPaddedItemsThenHighlight) {
  test::TestBench tb;
  clearScreen(tb);
  MenuItems items;
  runPopUp(tb, {Key::chr(key::Enter)}, 2, &items);
  // The items are rewritten: a blank, the text, blanks to the inner width.
  EXPECT_EQ(items[0], " 1) Uno" + std::string(11, ' '));
  EXPECT_EQ(items[2], " 3) Tres" + std::string(10, ' '));
  EXPECT_EQ(tb.at(8, 10, 20), cp("┌──────────────────┐"));
  EXPECT_EQ(tb.at(9, 10, 20), cp("│") + " 1) Uno" + std::string(11, ' ') + cp("│"));
  EXPECT_EQ(tb.at(10, 10, 20), cp("│") + " 2) Dos" + std::string(11, ' ') + cp("│"));
  EXPECT_EQ(tb.at(11, 10, 20), cp("│") + " 3) Tres" + std::string(10, ' ') + cp("│"));
  EXPECT_EQ(tb.at(12, 10, 20), cp("└──────────────────┘"));
  for (int c = 11; c <= 28; ++c) {
    EXPECT_EQ(tb.attrAt(9, c), kFace);
    EXPECT_EQ(tb.attrAt(10, c), kHighlight);
    EXPECT_EQ(tb.attrAt(11, c), kFace);
  }
  EXPECT_EQ(tb.ctx().screen.row(), 25);
  EXPECT_EQ(tb.ctx().screen.col(), 79);
}

TEST(PopUpMenu, AlreadyDrawnPaintsOnlyTheHighlight) {
  test::TestBench tb;
  clearScreen(tb);
  MenuItems items = threeItems();
  tb.keys().push(Key::chr(key::Esc));
  int item = 3, lastKey = 0;
  ShowPopUpMenu(tb.ctx(), 8, 10, 12, 29, 3, items, 257, item, 1, lastKey);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const bool highlight = r == 11 && c >= 11 && c <= 28;
      ASSERT_EQ(tb.attrAt(r, c), highlight ? kHighlight : kPlain) << r << "," << c;
    }
  // The text is padded here too, although the items went in unpadded.
  EXPECT_EQ(tb.at(11, 11, 18), " 3) Tres          ");
  EXPECT_EQ(item, 3);
  EXPECT_EQ(lastKey, 27);
}

TEST(PopUpMenu, HomeOrEndFirstLeavesOneItemHighlighted) {
  for (int scan : {key::Home, key::End}) {
    test::TestBench tb;
    clearScreen(tb);
    // The only key in the script. The menu handles it, then the wait for the next one throws,
    // which leaves the screen as it stands between two keys.
    tb.keys().push(Key::ext(scan));
    EXPECT_THROW(runPopUp(tb, {}, 2), ScriptedKeys::Exhausted);
    EXPECT_EQ(highlightedRows(tb, 8, 10, 29, 3), std::vector<int>{scan == key::Home ? 9 : 11});
  }
}

TEST(PopUpMenu, HighlightMovesWrapWithTheirRow) {
  test::TestBench tb;
  clearScreen(tb);
  MenuItems items = threeItems();
  // The moves are called directly here, without ShowPopUpMenu, which pads the items itself. A bar
  // shorter than 18 cells would be missed by highlightedRows.
  for (auto& i : items) i = padRight(" " + i, 18);
  // row is one less than the screen row of the item: item 3 under a box top at 8 has row 10 and
  // shows in row 11. Down from there wraps to item 1 with row 8, shown in row 9, so row and item
  // have to change together.
  int row = 8 + 3 - 1, item = 3;
  MoveHighlightDown(tb.ctx().screen, items, row, 10, 8, 3, item);
  EXPECT_EQ(item, 1);
  EXPECT_EQ(row, 8);
  EXPECT_EQ(highlightedRows(tb, 8, 10, 29, 3), std::vector<int>{9});
  MoveHighlightUp(tb.ctx().screen, items, row, 10, 8, 3, item);
  EXPECT_EQ(item, 3);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(highlightedRows(tb, 8, 10, 29, 3), std::vector<int>{11});
  EXPECT_EQ(tb.attrAt(9, 11), kFace);  // the item left is repainted
  EXPECT_EQ(tb.ctx().screen.fg(), 15);
  EXPECT_EQ(tb.ctx().screen.bg(), 7);
}

}  // namespace
}  // namespace klv
