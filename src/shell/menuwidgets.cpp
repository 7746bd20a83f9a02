/*
 * Paints the menu's pop-ups and function-key bar and runs the key loop of a pop-up. ShowPopUpMenu
 * pads the caller's item texts, draws the box and items unless they are still on the screen, then
 * moves the highlight until a key ends the wait. The highlight is a repaint: the old item goes
 * back to grey before the new one turns blue, so currentItem must name the item that is lit. Box
 * and bar are drawn in layers, later prints covering parts of earlier ones.
 */
#include "shell/menuwidgets.h"

#include <string>

#include "platform/text.h"

namespace klv {

namespace {

constexpr int kFace = 15, kGrey = 7, kBlack = 0, kBlue = 1;

struct LineStyle {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// Styles 257 and 259 give the same frame. A number outside 256 to 259 serves as its own drawing
// character through its low byte: 42 draws all corners and sides with '*'.
LineStyle lineStyle(int boxStyle) {
  switch (boxStyle) {
    case 257:
    case 259:
      return {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
    case 256:
      return {'\xD5', '\xBF', '\xD4', '\xBE', '\xCD', '\xB3'};
    case 258:
      return {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xB3'};
    default: {
      const char c = static_cast<char>(boxStyle & 0xFF);
      return {c, c, c, c, c, c};
    }
  }
}

// Item n of a pop-up whose items start on the row after firstRow.
void paintItem(Screen& s, const MenuItems& items, int firstRow, int left, int n, bool highlighted) {
  // The texts are padded to the inner width by ShowPopUpMenu, so the blue bar spans the box from
  // side to side.
  s.color(kFace, highlighted ? kBlue : kGrey);
  s.printAt(firstRow + n, left + 1, items[static_cast<std::size_t>(n - 1)]);
  s.color(kFace, kGrey);
}

// Moves the highlight straight to item n.
void highlightItem(Screen& s, const MenuItems& items, int& highlightRow, int left, int firstRow, int& currentItem,
                   int n) {
  paintItem(s, items, firstRow, left, currentItem, false);
  currentItem = n;
  // Kept one less than the item's row: with firstRow 12 and n 3 it is 14, while the item stands on
  // row 15.
  highlightRow = firstRow + n - 1;
  paintItem(s, items, firstRow, left, currentItem, true);
}

// Half-way values go to the even neighbour.
int roundHalfEven(int twice) {
  // Plain division rounds toward zero, so negative values are turned round to get the floor: -3
  // gives -2.
  const int down = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);  // floor(twice / 2)
  if (twice % 2 == 0) return down;
  // For 3, meaning 1.5, the floor 1 is odd and the result is 2; for 5, meaning 2.5, the floor 2 is
  // even and stays.
  return down % 2 == 0 ? down : down + 1;
}

}  // namespace

void ShowPopUpMenu(ProgramContext& ctx, int top, int left, int bottom, int right, int itemCount, MenuItems& menuItems,
                   int boxStyle, int& currentItem, int alreadyDrawn, int& lastKey) {
  Screen& s = ctx.screen;
  s.locate(25, 79);
  lastKey = 0;
  const int width = right - left - 1;
  for (int i = 0; i < itemCount; ++i) {
    auto& item = menuItems[static_cast<std::size_t>(i)];
    // This changes the caller's text; a second call without storing it again would add another
    // leading blank.
    item = padRight(" " + item, static_cast<std::size_t>(width > 0 ? width : 0));
  }
  if (alreadyDrawn == 0) {
    DrawMenuBox(s, top, left, bottom, right, boxStyle);
    DrawMenuItems(s, menuItems, top, left, itemCount);
  }
  // Also catches a function-key code from an earlier call, such as 103, which would index past the
  // items.
  if (currentItem < 1 || currentItem > itemCount) currentItem = 1;
  int highlightRow = top + currentItem - 1;
  paintItem(s, menuItems, top, left, currentItem, true);

  for (;;) {
    s.locate(25, 79);
    const Key k = ctx.waitKey();
    if (k.extended()) {
      if (k.scan == key::Up) {
        MoveHighlightUp(s, menuItems, highlightRow, left, top, itemCount, currentItem);
      } else if (k.scan == key::Down) {
        MoveHighlightDown(s, menuItems, highlightRow, left, top, itemCount, currentItem);
      } else if (k.scan == key::Home) {
        highlightItem(s, menuItems, highlightRow, left, top, currentItem, 1);
      } else if (k.scan == key::End) {
        highlightItem(s, menuItems, highlightRow, left, top, currentItem, itemCount);
      } else if (k.scan >= key::F1 && k.scan <= key::F8) {
        // Counts on F1 to F8 having consecutive scan codes; F3 gives 100 + 1 + 2 = 103. The
        // highlight on the screen stays where it was.
        currentItem = kFunctionKeyCode + 1 + (k.scan - key::F1);
        return;
      }
      continue;
    }
    const char c = upper(std::string(1, static_cast<char>(k.ch)))[0];
    if (c == key::Enter) return;
    if (c == key::Esc) {
      lastKey = key::Esc;
      return;
    }
    // Digits beyond the last item are ignored: with three items, '4' just waits for the next key.
    if (c >= '1' && c <= '0' + itemCount) {
      // The highlight moves before returning, so the chosen item is the lit one when the caller
      // copies the screen.
      highlightItem(s, menuItems, highlightRow, left, top, currentItem, c - '0');
      return;
    }
  }
}

void MoveHighlightDown(Screen& s, const MenuItems& menuItems, int& highlightRow, int left, int firstRow, int itemCount,
                       int& currentItem) {
  paintItem(s, menuItems, firstRow, left, currentItem, false);
  ++currentItem;
  ++highlightRow;
  // From item 7 of 7, the step to 8 wraps to item 1 and the row falls back to the box's top.
  if (currentItem > itemCount) {
    currentItem = 1;
    highlightRow = firstRow;
  }
  paintItem(s, menuItems, firstRow, left, currentItem, true);
}

void MoveHighlightUp(Screen& s, const MenuItems& menuItems, int& highlightRow, int left, int firstRow, int itemCount,
                     int& currentItem) {
  paintItem(s, menuItems, firstRow, left, currentItem, false);
  --currentItem;
  --highlightRow;
  // From item 1, the step to 0 wraps to the last item; with 7 items and top 12 the row becomes 18.
  if (currentItem < 1) {
    currentItem = itemCount;
    highlightRow = firstRow + itemCount - 1;
  }
  paintItem(s, menuItems, firstRow, left, currentItem, true);
}

void DrawMenuItems(Screen& s, const MenuItems& menuItems, int top, int left, int itemCount) {
  // Leaves no item lit; the caller paints the highlight afterwards.
  for (int i = 1; i <= itemCount; ++i) paintItem(s, menuItems, top, left, i, false);
}

void PrintAtInColour(Screen& s, int row, int column, std::string_view text, int colourCode) {
  if (colourCode == 1 || colourCode == 2) s.color(kFace, kGrey);
  s.printAt(row, column, text);
  s.color(kGrey, kBlack);
}

void DrawMenuBox(Screen& s, int top, int left, int bottom, int right, int boxStyle) {
  const LineStyle st = lineStyle(boxStyle);
  const int width = right - left - 1;
  // A box without room between its sides gets an empty run; a negative width cast to size_t would
  // ask for a huge string.
  const std::string run(static_cast<std::size_t>(width > 0 ? width : 0), st.horizontal);
  const std::string blanks(run.size(), ' ');
  const std::string vertical(1, st.vertical);
  s.color(kFace, kGrey);
  s.printAt(top, left, st.topLeft + run + st.topRight);
  for (int r = top + 1; r <= bottom - 1; ++r) {
    s.color(kFace, kGrey);
    s.printAt(r, left, vertical);
    // Clears the inside, so the items have to be painted after the box.
    s.print(blanks);
    s.color(kBlack, kGrey);
    s.print(vertical);
  }
  s.color(kFace, kGrey);
  s.printAt(bottom, left, std::string(1, st.bottomLeft));
  s.color(kBlack, kGrey);
  s.print(run + st.bottomRight);
  // The bar's lower right edge, which a box reaching it would have covered.
  s.printAt(23, 80, vertical);
  s.printAt(24, 80, vertical);
  // Columns 2 to 80 of row 25, always in single line whatever the box style. The fixed rows fit a
  // bar that starts on row 22, as the menu draws it.
  s.printAt(25, 2, std::string(78, '\xC4') + '\xD9');
}

void DrawFunctionKeyBar(Screen& s, int row, const std::array<std::string, 8>& labels) {
  // The line adds up to the full 80 columns: corner, 8, seven times a divider and 9, corner. The
  // dividers fall on columns 10, 20 and so on to 70.
  std::string topLine = "\xDA" + std::string(8, '\xC4');
  std::string midLine = "\xB3" + std::string(8, ' ');
  for (int i = 0; i < 7; ++i) {
    topLine += "\xC2" + std::string(9, '\xC4');
    midLine += "\xB3" + std::string(9, ' ');
  }
  topLine += "\xBF";
  midLine += "\xB3";
  PrintAtInColour(s, row, 1, topLine, 1);
  PrintAtInColour(s, row + 1, 1, midLine, 1);
  PrintAtInColour(s, row + 2, 1, midLine, 1);
  PrintAtInColour(s, row + 3, 1, "\xC0" + std::string(78, '\xC4') + "\xD9", 1);

  for (int i = 1; i <= 8; ++i) {
    // Keys start at columns 1, 11 up to 71 and cover nine columns, which leaves the dividers
    // between them alone.
    const int c = 10 * (i - 1) + 1;
    PrintAtInColour(s, row + 1, c, std::string(9, ' '), 2);
    PrintAtInColour(s, row + 2, c, std::string(9, ' '), 2);
    // The blanks of the first key start in column 1 and wipe the bar's left edge, so it is put
    // back before the label is printed.
    PrintAtInColour(s, row, 1, "\xDA", 1);
    PrintAtInColour(s, row + 1, 1, "\xB3", 1);
    PrintAtInColour(s, row + 2, 1, "\xB3", 1);
    PrintAtInColour(s, row + 3, 1, "\xC0", 1);

    const std::string& label = labels[static_cast<std::size_t>(i - 1)];
    const auto comma = label.rfind(',');
    const auto printPart = [&](int r, const std::string& part) {
      // Half of the free columns goes to the left: "Ventas" leaves 3, and 1.5 rounds to 2;
      // "Totales" leaves 2, so 1. A part longer than the key gives a negative value and can start
      // left of it.
      const int offset = roundHalfEven(9 - static_cast<int>(part.size()));
      PrintAtInColour(s, r, c + offset, part, 2);
    };
    if (comma != std::string::npos) {
      printPart(row + 1, label.substr(0, comma));
      printPart(row + 2, label.substr(comma + 1));
    } else {
      // A label without a comma takes the upper line; the lower one stays blank.
      printPart(row + 1, label);
    }
    // Set into the top border, three columns in from the key's start: F1 at column 4, F8 at column
    // 74.
    PrintAtInColour(s, row, c + 3, "F" + std::to_string(i), 1);
  }
}

}  // namespace klv
