#pragma once
// The main menu's own screen routines: a pop-up menu with its key loop, the
// highlight moves, the items, a framed box, a coloured print and the bar of
// eight two-line function keys. They keep nothing between calls.
#include <array>
#include <string>
#include <string_view>

#include "platform/context.h"

namespace klv {

inline constexpr int kMenuItemSlots = 8;
// The item texts shared by the menu and the routines (code page 437); the
// pop-up rewrites them, so the caller stores them before every call.
using MenuItems = std::array<std::string, kMenuItemSlots>;

// Codes that ShowPopUpMenu gives for F1 to F8.
inline constexpr int kFunctionKeyCode = 100;  // + 1 for F1 ... + 8 for F8

// Shows the pop-up in the box (top, left) to (bottom, right) with items 1 to
// itemCount and waits for a choice. currentItem: in, the item to highlight
// first; out, the chosen item or 101 to 108 for F1 to F8. alreadyDrawn 1:
// the box and the items are still on the screen, only the highlight is
// painted. lastKey: 27 when left with Esc (currentItem then keeps the
// highlighted item), else 0.
void ShowPopUpMenu(ProgramContext& ctx, int top, int left, int bottom, int right, int itemCount, MenuItems& menuItems,
                   int boxStyle, int& currentItem, int alreadyDrawn, int& lastKey);

// Move the highlight one item, wrapping round; highlightRow is the row of the
// highlighted item minus 1 and firstRow the box's top.
void MoveHighlightDown(Screen& s, const MenuItems& menuItems, int& highlightRow, int left, int firstRow, int itemCount,
                       int& currentItem);
void MoveHighlightUp(Screen& s, const MenuItems& menuItems, int& highlightRow, int left, int firstRow, int itemCount,
                     int& currentItem);

// Items 1 to itemCount in white on light grey at row top + i, column left + 1.
void DrawMenuItems(Screen& s, const MenuItems& menuItems, int top, int left, int itemCount);

// Colour codes 1 and 2 print in white on light grey, any other in the current
// colours; then light grey on black.
void PrintAtInColour(Screen& s, int row, int column, std::string_view text, int colourCode);

// A raised, filled box in the line style; also repaints the lower right edge
// of the function-key bar (rows 23 to 25).
void DrawMenuBox(Screen& s, int top, int left, int bottom, int right, int boxStyle);

// The bar of eight keys on rows row to row + 3; a label is split at its last
// comma over the key's two lines (code page 437 labels).
void DrawFunctionKeyBar(Screen& s, int row, const std::array<std::string, 8>& labels);

}  // namespace klv
