/*
 * Runs the main menu as nested loops, one per pop-up level; the second and third levels copy the
 * screen before their pop-up and put it back afterwards. A level answers its caller with a Flow:
 * Back shows the caller's pop-up again, Restart unwinds to run(), which redraws the whole screen,
 * and End leaves the menu. The levels share state_: lastKey tells Esc from a choice, alreadyDrawn
 * spares one redraw, and childStarted decides whether a level goes round again or closes.
 */
#include "shell/menu.h"

#include <string>

#include "platform/text.h"
#include "shared/frame.h"
#include "shared/workdayread.h"

namespace klv {

// The side lines run through rows 2 to 21 without a gap; the frame rows come last, so that their
// corners replace the side pieces on rows 4, 5 and 21. White at the top and left against black at
// the right and bottom makes both panels look raised.
void DrawMenuBackground(Screen& s) {
  s.cls();
  s.color(7, 7);
  for (int r : {2, 3}) s.printAt(r, 2, std::string(78, ' '));
  for (int r = 5; r <= 21; ++r) s.printAt(r, 2, std::string(78, ' '));
  for (int r = 2; r <= 21; ++r) {
    s.color(15, 7);
    s.printAt(r, 1, "\xB3");
    s.color(0, 7);
    s.printAt(r, 80, "\xB3");
  }
  for (int top : {1, 5}) {
    s.color(15, 7);
    s.printAt(top, 1, "\xDA" + std::string(78, '\xC4') + "\xBF");
  }
  for (int bottom : {4, 21}) {
    s.color(15, 7);
    s.printAt(bottom, 1, "\xC0");
    s.color(0, 7);
    s.print(std::string(78, '\xC4') + "\xD9");
  }
}

int MainMenu::run() {
  for (;;) {
    restart();
    if (topLevel() == Flow::End) break;
  }
  ctx_.files.closeAll();
  return 0;
}

// At the start and after every program started by a function key.
void MainMenu::restart() {
  Screen& s = ctx_.screen;
  ctx_.files.closeAll();
  ReadSystemParameters(ctx_, state_.workday);
  // A function key leaves its code, 101 to 108, as the item of the pop-up where it was pressed;
  // this puts item 1 back.
  state_.rememberedItem.fill(1);
  state_.alreadyDrawn.fill(0);
  DrawMenuBackground(s);
  DrawScreenHeader(s, state_.workday, ScreenTitleFields{"ANALISIS DE VENTAS", cp("Menú Principal")});
  s.color(7, 0);
  std::array<std::string, kFunctionKeyCount> labels;
  // The bar centres a label by its byte count, so the text must be in the one-byte code page
  // first.
  for (int i = 0; i < kFunctionKeyCount; ++i) labels[static_cast<std::size_t>(i)] = cp(FunctionKeys()[i].label);
  DrawFunctionKeyBar(s, 22, labels);
}

// Shows pop-up `menu` at its remembered item; returns the choice (an item, or
// 101 to 108 for a function key; lastKey 27 for Esc).
int MainMenu::showPopUp(int menu) {
  const PopUpMenu& p = MenuTree()[static_cast<std::size_t>(menu)];
  const int count = static_cast<int>(p.items.size());
  // Stored afresh for each showing, because ShowPopUpMenu puts a blank before each text and pads
  // it, and another pop-up may have used the slots since.
  for (int i = 0; i < count; ++i) state_.menuItems[static_cast<std::size_t>(i)] = cp(p.items[i].text);
  auto& item = state_.rememberedItem[static_cast<std::size_t>(menu)];
  auto& drawn = state_.alreadyDrawn[static_cast<std::size_t>(menu)];
  ShowPopUpMenu(ctx_, p.box.top, p.box.left, p.box.bottom, p.box.right, count, state_.menuItems, kMenuBoxStyle, item,
                drawn, state_.lastKey);
  // The mark holds for one showing; a deeper level sets it again after restoring the screen.
  drawn = 0;
  Screen& s = ctx_.screen;
  s.showCursor(true);
  s.locate(1, 1);
  s.newLine();
  state_.childStarted = false;
  return item;
}

MainMenu::Flow MainMenu::topLevel() {
  for (;;) {
    const int choice = showPopUp(kTopMenu);
    // Esc is tested before the choice is used: the item still holds the highlighted line and would
    // pass for a choice.
    if (state_.lastKey == key::Esc) return Flow::End;
    if (choice > kFunctionKeyCode) return functionKeyAction(choice);
    const Flow f = secondLevel(MenuTree()[kTopMenu].items[static_cast<std::size_t>(choice - 1)].subMenu);
    if (f != Flow::Back) return f;
  }
}

MainMenu::Flow MainMenu::secondLevel(int menu) {
  Screen& s = ctx_.screen;
  const PopUpMenu& p = MenuTree()[static_cast<std::size_t>(menu)];
  for (;;) {
    SaveScreen(s, state_.secondLevelBuffer);
    for (;;) {
      const int choice = showPopUp(menu);
      if (state_.lastKey == key::Esc) break;
      if (choice > kFunctionKeyCode) return functionKeyAction(choice);
      const MenuItem& item = p.items[static_cast<std::size_t>(choice - 1)];
      if (item.program != nullptr) {
        startChild(item.program);
        state_.childStarted = true;
        break;
      }
      // On Back this pop-up is on the screen again and marked as drawn, so the inner loop shows it
      // without taking a new screen copy.
      const Flow f = thirdLevel(item.subMenu, menu);
      if (f != Flow::Back) return f;
    }
    RestoreScreen(s, state_.secondLevelBuffer);
    // The copy was taken with the highlight on the item chosen above, which is also the remembered
    // item, so painting the highlight alone is enough.
    state_.alreadyDrawn[kTopMenu] = 1;
    // After a program the flag is true and this pop-up is drawn again at its remembered item;
    // after Esc it is false and the top pop-up takes over.
    if (!state_.childStarted) return Flow::Back;
  }
}

MainMenu::Flow MainMenu::thirdLevel(int menu, int parent) {
  Screen& s = ctx_.screen;
  const PopUpMenu& p = MenuTree()[static_cast<std::size_t>(menu)];
  for (;;) {
    SaveScreen(s, state_.thirdLevelBuffer);
    const int choice = showPopUp(menu);
    if (state_.lastKey != key::Esc) {
      if (choice > kFunctionKeyCode) return functionKeyAction(choice);
      startChild(p.items[static_cast<std::size_t>(choice - 1)].program);
      state_.childStarted = true;
    }
    RestoreScreen(s, state_.thirdLevelBuffer);
    state_.alreadyDrawn[static_cast<std::size_t>(parent)] = 1;
    if (!state_.childStarted) return Flow::Back;
  }
}

// F1 to F7 start their program and the menu starts over; F8 ends it.
MainMenu::Flow MainMenu::functionKeyAction(int code) {
  // Codes start at 101 and the table at 0: F3 gives 103 - 100 - 1 = 2, the third row.
  const FunctionKeyAction& k = FunctionKeys()[static_cast<std::size_t>(code - kFunctionKeyCode - 1)];
  if (k.program == nullptr) return Flow::End;
  startChild(k.program);
  return Flow::Restart;
}

// The child reads what it needs itself; nothing is passed or read back. A
// program that cannot be started is told on the message line, and the menu
// goes on as after its end.
void MainMenu::startChild(const char* program) {
  // Closed first, so that the menu holds no data file open while the child works.
  ctx_.files.closeAll();
  const ChildResult r = ctx_.runChild(program);
  if (!r.started) ShowErrorMessage(ctx_, state_.messages, 4);
}

int MENKLVMain(ProgramContext& ctx) {
  MainMenu menu(ctx);
  return menu.run();
}

}  // namespace klv
