/*
 * Draws a small window over the current screen, reads a one-character answer and turns it into a
 * decision. AskSaveChoice repeats show and decide until the decision is valid. The window restores
 * the screen before returning, so the caller's screen is back when the answer is judged.
 */
#include "shared/savechoice.h"

#include "platform/text.h"
#include "shared/editor.h"
#include "shared/frame.h"
#include "shared/messages.h"
#include "shared/screencopy.h"

namespace klv {

SaveChoice ShowSaveChoiceWindow(ProgramContext& ctx, ProgramCommon& common) {
  Screen& s = ctx.screen;
  s.color(15, 7);
  // Row 24 is blanked before the copy is taken, so it is still blank after the restore.
  s.printAt(24, 2, std::string(78, ' '));
  ScreenBuffer saved;
  SaveScreen(s, saved);
  common.messages.lineText = cp(" Seleccione la opción.");
  ShowMessageLine(ctx, common.messages);
  DrawRaisedBox(s, BoxFields{18, 63, 3, 15});
  DrawSunkenBox(s, BoxFields{19, 64, 1, 1});
  const std::string arrow(1, static_cast<char>(24));
  s.color(15, 7);
  s.printAt(19, 68, "F1=grabar");
  s.printAt(20, 68, "F2=cancelar");
  s.printAt(21, 68, arrow + " =regresar");
  // Overprints just the key names in blue on the labels already drawn.
  s.color(1, 7);
  s.printAt(19, 68, "F1");
  s.printAt(20, 68, "F2");
  s.printAt(21, 68, arrow + " ");
  SaveChoice choice;
  choice.exitKey = EditAt(ctx, common.editor, {.row = 20, .column = 65, .length = 1, .kind = 3});
  choice.answer = common.editor.editText;
  RestoreScreen(s, saved);
  return choice;
}

SaveDecision DecideSaveChoice(const SaveChoice& c) {
  // Tested first: Esc with "1" typed goes back and does not save.
  if (c.exitKey == exitkey::Esc || c.exitKey == exitkey::Up) return SaveDecision::Back;
  if (c.exitKey == exitkey::F1 || c.answer == "1") return SaveDecision::Save;
  // F1 + 1 is F2.
  if (c.exitKey == exitkey::F1 + 1 || c.answer == "C" || c.answer == "c") return SaveDecision::Cancel;
  return SaveDecision::Invalid;
}

SaveDecision AskSaveChoice(ProgramContext& ctx, ProgramCommon& common) {
  for (;;) {
    SaveDecision d = DecideSaveChoice(ShowSaveChoiceWindow(ctx, common));
    if (d != SaveDecision::Invalid) return d;
    ShowErrorMessage(ctx, common.messages, msg::Invalid);
    // An unattended run answers Esc at once: it never gets here.
  }
}

}  // namespace klv
