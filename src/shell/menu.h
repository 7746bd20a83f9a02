#pragma once
// MENKLV, the main menu: the tree of pop-ups over a fixed background and the
// function-key bar; every choice starts its program as a child, waits, and
// comes back to where the user was.
#include <array>

#include "platform/context.h"
#include "shared/messages.h"
#include "shared/screencopy.h"
#include "shared/workday.h"
#include "shell/menutree.h"
#include "shell/menuwidgets.h"

namespace klv {

// Everything the menu keeps while it runs.
struct MenuState {
  WorkdayFields workday;
  std::array<int, kPopUpCount> rememberedItem{};  // item each pop-up highlights when shown
  std::array<int, kPopUpCount> alreadyDrawn{};    // 1: the pop-up is still on the screen
  MenuItems menuItems;
  ScreenBuffer secondLevelBuffer;  // the screen before a second-level pop-up
  ScreenBuffer thirdLevelBuffer;   // the screen before a third-level pop-up
  bool childStarted = false;
  int lastKey = 0;
  MessageFields messages;
};

class MainMenu {
 public:
  explicit MainMenu(ProgramContext& ctx) : ctx_(ctx) {}
  // Runs until Esc on the top pop-up or F8; returns the exit status.
  int run();
  const MenuState& state() const { return state_; }

 private:
  enum class Flow { Back, Restart, End };
  void restart();
  Flow topLevel();
  Flow secondLevel(int menu);
  Flow thirdLevel(int menu, int parent);
  int showPopUp(int menu);
  Flow functionKeyAction(int code);
  void startChild(const char* program);

  ProgramContext& ctx_;
  MenuState state_;
};

// The fixed screen behind the pop-ups: the header and body panels, rows 1 to 21.
void DrawMenuBackground(Screen& s);

int MENKLVMain(ProgramContext& ctx);

}  // namespace klv
