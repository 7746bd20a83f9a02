/*
 * Converts option records to and from text fields, decides whether a record is in use, and draws,
 * shows and edits the one-row option panel. A panel field is known by its screen column, and
 * kFields supplies the widths for drawing, clearing, showing and editing, so these stay in step.
 * The routines keep no state: typed text lives in the caller's EditorCommon, where AskOptionNumber
 * also leaves its answer.
 */
#include "shell/optionpanel.h"

#include <algorithm>

#include "platform/text.h"
#include "shared/frame.h"
#include "shared/picklist.h"
#include "shared/records.h"

namespace klv {

namespace A = AccessPasswordRecord;

OptionFields optionFieldsOf(const Record& r) {
  return {r.get(A::menuPath), r.get(A::description), r.get(A::password), r.get(A::programName)};
}

Record optionRecordOf(const OptionFields& f) {
  Record r(A::kLength, ' ');
  r.setByte(A::status.offset, kOptionInUse);
  r.set(A::menuPath, f.menuPath);
  r.set(A::description, f.description);
  r.set(A::password, f.password);
  r.set(A::programName, f.programName);
  return r;
}

// Expects r to be the record already read from n. A number beyond recordCount() is refused
// whatever r holds, so a caller may loop over the full range of options on a shorter file.
bool isOptionInUse(RecordFile& file, long n, const Record& r) {
  // A record of zero bytes is a gap an earlier write past the end left.
  const auto& bytes = r.bytes();
  const bool zeros = std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
  return n <= file.recordCount() && r.byte(A::status.offset) == kOptionInUse && !zeros;
}

// Only trailing blanks are dropped; a blank inside the password still gets a star. Padding to the
// full width wipes a longer mask shown earlier.
std::string MaskedPassword(std::string_view password) {
  const std::string kept = trimRight(password);
  return padRight(std::string(kept.size(), '*'), A::password.width);
}

// "7" becomes "0007", and four or more characters stay as they are. A blank becomes "0000", the
// same as a typed 0, so a caller that must tell them apart has to test the typed text first.
std::string OptionNumberText(std::string_view typed) {
  std::string t = trimRight(typed);
  if (t.size() < 4) t.insert(0, 4 - t.size(), '0');
  return t;
}

namespace {
struct PanelField {
  int column;
  int width;
};
constexpr PanelField kFields[] = {{kNumberColumn, 4},   {kMenuPathColumn, 7}, {kDescriptionColumn, 30},
                                  {kPasswordColumn, 5}, {kProgramColumn, 6}};

int widthAt(int column) {
  for (const PanelField& f : kFields)
    if (f.column == column) return f.width;
  return 0;
}
}  // namespace

void DrawOptionPanel(Screen& s) {
  DrawRaisedBox(s, {9, 9, 4, 62});
  for (const PanelField& f : kFields) DrawSunkenBox(s, {11, f.column - 1, 1, f.width});
  s.color(0, 7);
  s.printAt(10, 12, cp("Num    Menú            Descripción            Clave  Progrm"));
}

void ClearOptionFields(Screen& s) {
  s.color(15, 7);
  for (const PanelField& f : kFields) s.printAt(kPanelRow, f.column, std::string(static_cast<std::size_t>(f.width), ' '));
}

void ShowPanelValue(Screen& s, int column, const std::string& value, EditMask mask) {
  const std::size_t width = static_cast<std::size_t>(widthAt(column));
  ShowAt(s, kPanelRow, column, mask == EditMask::Stars ? MaskedPassword(value) : padRight(value, width));
}

void ShowOptionFields(Screen& s, const OptionFields& f) {
  ShowPanelValue(s, kMenuPathColumn, f.menuPath);
  ShowPanelValue(s, kDescriptionColumn, f.description);
  ShowPanelValue(s, kPasswordColumn, f.password, EditMask::Stars);
  ShowPanelValue(s, kProgramColumn, f.programName);
}

// Esc and Up leave value untouched; other exits store the typed text padded to the field's width.
// With a mask, the shared editText is blanked on every exit, so it must be copied first, and the
// caller has to take the password from value.
int EditPanelField(ProgramContext& ctx, EditorCommon& ed, int column, int kind, std::string& value, EditMask mask) {
  const int width = widthAt(column);
  const int exit = EditAt(ctx, ed, {.row = kPanelRow, .column = column, .length = width, .kind = kind}, trimRight(value),
                          EditorOptions{EditorBuild::Current, mask});
  if (exit != exitkey::Esc && exit != exitkey::Up) value = padRight(ed.editText, static_cast<std::size_t>(width));
  if (mask != EditMask::None) ed.editText.assign(ed.editText.size(), ' ');
  ShowPanelValue(ctx.screen, column, value, mask);
  return exit;
}

void ShowHelpLine(ProgramContext& ctx, MessageFields& mf, const char* help, std::initializer_list<HelpKeyMark> marks) {
  mf.lineText = cp(help);
  ShowMessageLine(ctx, mf);
  Screen& s = ctx.screen;
  // The marks are painted over the finished line; drawn earlier, the line would cover them.
  for (const HelpKeyMark& m : marks) {
    s.color(16, 15);
    s.printAt(24, m.column, m.text);
  }
  ParkCursor(s);
}

int AskOptionNumber(ProgramContext& ctx, EditorCommon& ed, MessageFields& mf, const char* help,
                    std::initializer_list<HelpKeyMark> marks) {
  ShowHelpLine(ctx, mf, help, marks);
  const int exit = EditAt(ctx, ed, {.row = kPanelRow, .column = kNumberColumn, .length = 4, .kind = 1});
  // The picked number replaces the typed text, so callers read editText the same way after F8. It
  // can be empty when nothing was chosen.
  if (exit == exitkey::F8) ed.editText = PickFromList(ctx, kOptionHandOver);
  return exit;
}

}  // namespace klv
