#pragma once
// Pick lists: a child program that shows a sorted index in a window over its
// caller's screen, lets the user choose one entry and hands the chosen code
// back through a one-record hand-over file in the data directory.
//
// A caller (a prompt's F8):
//     std::string code = PickFromList(ctx, kPluHandOver);   // blanks: nothing chosen
// PickFromList blanks record 1 of the hand-over file, runs the list as a child
// program, waits, and reads the record back.
//
// A list program:
//     ReadHandOver(ctx, kPluHandOver);                // read at the start, not used
//     long chosen = RunPickWindow(ctx, layout, steps);  // 0: nothing chosen
//     HandBack(ctx, kPluHandOver, chosen ? codeOf(chosen) : "");
// RunPickWindow saves the screen, runs the build and sort steps with their wait
// messages on row 24, draws the window, browses (Up, Down, PgUp, PgDn, Enter;
// other keys go to the list's key hook, by default ignored), shows the list's
// not-found message when the index is empty, and restores the screen cell for
// cell before it returns.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/context.h"
#include "shared/frame.h"

namespace klv {

// A hand-over file: one record of `width` characters, nothing else.
struct HandOverFile {
  std::string_view file;
  int width;
  std::string_view list;  // the program that answers in it
};
inline constexpr HandOverFile kWaiterHandOver{"056KLV.KLV", 4, "MROKLV"};
inline constexpr HandOverFile kPluHandOver{"057KLV.KLV", 5, "PLUKLV"};
inline constexpr HandOverFile kCategoryHandOver{"058KLV.KLV", 2, "ECAKLV"};
inline constexpr HandOverFile kSubCategoryHandOver{"059KLV.KLV", 3, "ESBKLV"};
inline constexpr HandOverFile kOptionHandOver{"060KLV.KLV", 4, "CMNKLV"};

// Record 1 of the hand-over file (created when missing).
std::string ReadHandOver(ProgramContext& ctx, const HandOverFile& h);
// Writes record 1 once: the code blank-padded (or cut) to the width.
void HandBack(ProgramContext& ctx, const HandOverFile& h, std::string_view code);
// The caller's side: blanks the record, runs the list, returns what it left
// (the width's blanks when nothing was chosen or the list did not run).
std::string PickFromList(ProgramContext& ctx, const HandOverFile& h);
// True when a handed-back code is all blanks.
bool NothingChosen(std::string_view code);

// A mark of the help line redrawn blinking (16 on 15) at its column.
struct HelpMark {
  int column;
  std::string text;  // code page 437
};

// The window of one list.
struct PickWindowLayout {
  BoxFields raised, sunken;
  int headingColumn = 0;
  std::string heading = {};  // row 7, black on light grey (code page 437)
  int lineColumn = 0;   // column of the entry lines (rows 9 to 20)
  // What follows "Enter=insertar" on the help line, and its marks beyond the
  // common ones (the arrows, PgDn, PgUp, Enter).
  std::string helpTail = {};
  std::vector<HelpMark> helpMarks = {};
  std::string notFound = {};  // row 24 when the index holds no entry
};

// The help line of the list's window at row 24 (white on light grey, its marks
// blinking).
void ShowPickHelpLine(Screen& s, const PickWindowLayout& layout);

// What a key outside the browse keys does.
enum class PickKeyAnswer { Ignore, Cancel, ShowPage };
using PickKeyHook = std::function<PickKeyAnswer(const Key&)>;
// The cancel keys of the card editor's lists: End, "C" and "c".
PickKeyAnswer CancelOnEndOrC(const Key& k);

struct PickListSteps {
  std::function<void()> buildIndex;                 // after "Creando Indice..."
  std::function<long()> sortIndex;                  // after "Ordenando Indice..."; the entry count
  std::function<std::string(long entry)> entryLine;  // the line of sorted entry 1..n
};

// The whole window: returns the chosen entry (1..n), 0 when none.
long RunPickWindow(ProgramContext& ctx, const PickWindowLayout& layout, const PickListSteps& steps,
                   const PickKeyHook& otherKey = {});

// The browse alone over n >= 1 entries (12 on rows 9 to 20, the first page
// highlighting its last entry): the chosen entry, or 0 when cancelled.
long BrowsePickList(ProgramContext& ctx, long n, int lineColumn,
                    const std::function<std::string(long entry)>& entryLine, const PickKeyHook& otherKey = {});

}  // namespace klv
