#pragma once
// The one field prompt of the suite: a field specification (position, length,
// kind, help line with the keys it names, editor form, how a typed text is
// shown and what a refusal does) and AskField, which edits the field through
// EDLGRL until its check accepts the text or the user leaves it. Report
// prompts, the previous-days dialog, the start program's date and the
// maintenance editors are tables of it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/context.h"
#include "shared/editor.h"
#include "shared/messages.h"

namespace klv {

// What EDLGRL lets into a field (EditorCommon::fieldKind).
enum class FieldKind {
  Any = 0,
  Digits = 1,  // 0-9
  Number = 2,  // 0-9 . -
  Text = 3,    // any character; a leading blank is kept
};

// A key that the help line names, shown in 16 on 15 at its column of row 24.
struct HelpKey {
  int column;
  const char* text;
};

// Where the text typed goes on the screen after the edit: only an accepted
// value, the typed text at once (before the check), or nowhere (the field
// stays as the editor leaves it).
enum class FieldEcho { Accepted, Typed, None };
// What a refused text leads to: the field edited again from the typed text
// or empty, or back to the caller.
enum class FieldRefusal { EditAgain, EditAgainEmpty, Return };

struct FieldSpec {
  int row = 0, column = 0, length = 0;
  FieldKind kind = FieldKind::Any;
  std::string help = {};  // the help line (code page 437); empty: the caller's line stays
  std::vector<HelpKey> keys = {};
  EditorOptions editor = {};
  FieldEcho echo = FieldEcho::Accepted;
  FieldRefusal refusal = FieldRefusal::EditAgain;
};

// The check's word on an edited text: the value to keep, or a refusal with a
// message (or a beep alone).
struct FieldCheck {
  std::optional<std::string> value;
  std::optional<ErrorMessage> message = ErrorMessage::Invalid;

  static FieldCheck accept(std::string v) { return {std::move(v), std::nullopt}; }
  static FieldCheck refuse(ErrorMessage m = ErrorMessage::Invalid) { return {std::nullopt, m}; }
  static FieldCheck beep() { return {std::nullopt, std::nullopt}; }
};
using FieldChecker = std::function<FieldCheck(const std::string& typed)>;

enum class FieldAnswer { Accepted, Refused, Left };

// One edit: the help line and its keys, the field in 15 on 1 starting from
// `start`; returns the exit key, ed.editText holds the text.
int EditField(ProgramContext& ctx, EditorCommon& ed, MessageFields& mf, const FieldSpec& f, const std::string& start);

// Asks the field until the check accepts (the value is kept in `value` and
// shown in 15 on 7, padded to the length) or the user leaves with Esc or Up.
// The edit starts from `value` (empty when it is all blanks).
FieldAnswer AskField(ProgramContext& ctx, EditorCommon& ed, MessageFields& mf, const FieldSpec& f, std::string& value,
                     const FieldChecker& check);

// Esc and Up leave a prompt.
inline bool LeavesPrompt(int exitKey) { return exitKey == exitkey::Esc || exitKey == exitkey::Up; }

}  // namespace klv
