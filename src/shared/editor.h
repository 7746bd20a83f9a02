#pragma once
// EDLGRL, the one-line field editor through which every keyboard entry goes.
#include <string>

#include "platform/context.h"

namespace klv {

// The variables every program shares with the editor.
struct EditorCommon {
  int editColumn = 0;  // screen column of the field's first character
  int editRow = 0;     // screen row of the field
  int editLength = 0;  // width of the field; also the auto-exit length
  std::string editText;  // the field's text, edited in place (code page 437)
  int fieldKind = 0;   // 1 digits; 2 digits . -; 3 any, leading blank kept; else any
  int exitKey = 0;     // code of the key that ended the edit
  int editStatus = 0;  // 0 untouched, 1 edited or left by another key, 2 left by Enter
  bool textEdited = false;  // a key of the last edit changed the text (typed, Backspace, Del)
};

// Exit key codes placed in exitKey.
namespace exitkey {
inline constexpr int Enter = 13, Esc = 27, Up = 72, Down = 80, F1 = 59, F8 = 66, F10 = 68;
}

enum class EditorBuild {
  Current,  // field-kind filter on
  Older,    // no filter: kinds 1 and 2 take any printable character
};

// How the typed text appears on the screen. A masked field never puts a typed
// character into video memory: it shows one "*" per character, or blanks.
enum class EditMask { None, Stars, Blank };

struct EditorOptions {
  EditorBuild build = EditorBuild::Current;
  EditMask mask = EditMask::None;
};

// Edits the field at (row, column) of `length` characters, with the colours the
// caller has set. On return `text` holds the edited text without trailing
// blanks, `key` and ed.exitKey the exit key (13 Enter or field filled, 27 Esc,
// 72 Up, 80 Down, 59-68 F1-F10), ed.editStatus 1 or 2; the field is shown in
// 16 on 15 and the colours are left so. The arguments are usually the block's
// own editColumn, editRow, editLength and editText.
void EDLGRL(ProgramContext& ctx, EditorCommon& ed, int& column, int& row, int& length, std::string& text,
            int& key, const EditorOptions& options = {});

// The usual call: the block's own position, length and text; returns the key.
int EDLGRL(ProgramContext& ctx, EditorCommon& ed, const EditorOptions& options = {});

// Where a field stands and what it takes (EditorCommon's fieldKind).
struct FieldPlace {
  int row = 0;
  int column = 0;
  int length = 0;
  int kind = 0;
};

// A field's edit from `text`: the block's position, length, kind and text
// set to the field's, the field in 15 on 1, then EDLGRL; returns the key.
int EditAt(ProgramContext& ctx, EditorCommon& ed, const FieldPlace& field, const std::string& text = {},
           const EditorOptions& options = {});

}  // namespace klv
