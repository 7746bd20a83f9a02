/*
 * Runs one field prompt from its specification: EditField shows the help and makes one edit, and
 * AskField repeats it until the check accepts the text, the user leaves, or a refusal is set to
 * return. The text goes from value to the editor, comes back in ed.editText and is then handed to
 * the check.
 */
#include "shared/fieldprompt.h"

#include "platform/text.h"
#include "shared/frame.h"

namespace klv {

namespace {

void showValue(Screen& s, const FieldSpec& f, const std::string& value) {
  ShowAt(s, f.row, f.column, padRight(value, static_cast<std::size_t>(f.length)));
}

}  // namespace

int EditField(ProgramContext& ctx, EditorCommon& ed, MessageFields& mf, const FieldSpec& f, const std::string& start) {
  Screen& s = ctx.screen;
  if (!f.help.empty()) {
    mf.lineText = f.help;
    ShowMessageLine(ctx, mf);
    if (!f.keys.empty()) {
      s.color(16, 15);
      // The keys are painted over the help line, so they must come after ShowMessageLine, which
      // blanks row 24.
      for (const HelpKey& k : f.keys) s.printAt(24, k.column, k.text);
      ParkCursor(s);
    }
  }
  return EditAt(ctx, ed, {.row = f.row, .column = f.column, .length = f.length, .kind = static_cast<int>(f.kind)}, start,
                f.editor);
}

FieldAnswer AskField(ProgramContext& ctx, EditorCommon& ed, MessageFields& mf, const FieldSpec& f, std::string& value,
                     const FieldChecker& check) {
  std::string start = value.find_first_not_of(' ') == std::string::npos ? std::string() : value;
  for (;;) {
    if (LeavesPrompt(EditField(ctx, ed, mf, f, start))) return FieldAnswer::Left;
    const std::string typed = ed.editText;
    // With Typed, value is overwritten before the check, so a refused text stays in it even if the
    // user then leaves.
    if (f.echo == FieldEcho::Typed) {
      value = typed;
      showValue(ctx.screen, f, typed);
    }
    const FieldCheck c = check(typed);
    if (c.value) {
      value = *c.value;
      if (f.echo == FieldEcho::Accepted) showValue(ctx.screen, f, value);
      return FieldAnswer::Accepted;
    }
    if (c.message) ShowErrorMessage(ctx, mf, *c.message);
    else ctx.screen.beep();
    switch (f.refusal) {
      case FieldRefusal::Return: return FieldAnswer::Refused;
      case FieldRefusal::EditAgain: start = typed; break;
      case FieldRefusal::EditAgainEmpty: start.clear(); break;
    }
  }
}

}  // namespace klv
