#pragma once
// The tree of the main menu as data: its twenty pop-ups with their boxes and
// items (the program at each place and its option number come from the
// program registry, shared/programs.h), and the eight keys of the function-key
// bar.
#include <cstddef>
#include <span>
#include <string_view>

namespace klv {

// A pop-up's box: its first and last row and column.
struct MenuBox {
  int top, left, bottom, right;
};

// One item of a pop-up: its text (UTF-8 source text), and either the pop-up it
// opens or the program it starts with that program's option number.
struct MenuItem {
  const char* text;
  int subMenu;          // index of the pop-up it opens; -1 for a program
  const char* program;  // started as \BRVKLV2\ + program; nullptr when it opens a pop-up
  int optionNumber;     // the option the program checks in PSWACC.KLV; 0 with a pop-up
};

struct PopUpMenu {
  const char* name;  // where it stands in the tree, e.g. "Ventas > Por plu"
  MenuBox box;
  std::span<const MenuItem> items;
};

// Pop-up indexes: the top one, the three of the second level, then the eight
// axes of Ventas and the eight of Cancelaciones in item order.
inline constexpr int kTopMenu = 0;
inline constexpr int kVentasMenu = 1, kCancelacionesMenu = 2, kMantenimientoMenu = 3;
inline constexpr int kFirstVentasAxis = 4, kFirstCancelacionesAxis = 12;
inline constexpr int kPopUpCount = 20;

// Line style of every box of the menu.
inline constexpr int kMenuBoxStyle = 257;

std::span<const PopUpMenu> MenuTree();

// A key of the function-key bar: its label (UTF-8 source text) and the program
// it starts; nullptr for F8, which ends the menu.
struct FunctionKeyAction {
  const char* label;
  const char* program;
};

inline constexpr int kFunctionKeyCount = 8;
std::span<const FunctionKeyAction> FunctionKeys();

}  // namespace klv
