/*
 * Runs the keyboard edit of one screen field and reports which key ended it. EditAt copies a
 * field's place, kind and starting text into the shared EditorCommon block and calls the short
 * EDLGRL, which passes the block's own members by reference to the full one, so the edited text
 * comes back in ed.editText. The full form draws the field, waits for a key, applies it to the
 * text and repeats until exitKey is positive.
 */
#include "shared/editor.h"

#include <string>

#include "platform/text.h"

namespace klv {

namespace {

// Tests one character alone, not its position or how often it occurs, so kind 2 lets "1-.-"
// through and the caller must check the finished text.
bool accepted(int kind, EditorBuild build, std::uint8_t c) {
  if (build == EditorBuild::Older) return true;
  const bool digit = c >= '0' && c <= '9';
  if (kind == 1) return digit;
  if (kind == 2) return digit || c == '.' || c == '-';
  return true;
}

// What the field shows: the text (or its mask) and blanks up to the length.
// A masked text is never written to the screen, not even in passing.
std::string shown(const std::string& text, int length, EditMask mask) {
  std::string out;
  if (mask == EditMask::None) {
    out = text;
  } else {
    out.assign(text.size(), mask == EditMask::Stars ? '*' : ' ');
  }
  if (length > 0 && out.size() > static_cast<std::size_t>(length)) out.resize(static_cast<std::size_t>(length));
  if (static_cast<int>(out.size()) < length) out.append(static_cast<std::size_t>(length) - out.size(), ' ');
  return out;
}

void drawField(Screen& s, int row, int column, int length, const std::string& text, EditMask mask) {
  s.showCursor(false);
  s.printAt(row, column, shown(text, length, mask));
}

}  // namespace

void EDLGRL(ProgramContext& ctx, EditorCommon& ed, int& column, int& row, int& length, std::string& text, int& key,
            const EditorOptions& options) {
  Screen& s = ctx.screen;
  ed.editStatus = 0;
  ed.textEdited = false;
  // Just one leading blank is dropped: two blanks and "5" start the edit as one blank and "5".
  if (ed.fieldKind != 3 && !text.empty() && text[0] == ' ') text.erase(0, 1);
  text = trimRight(text);
  ed.exitKey = 0;
  bool insert = true;
  std::size_t p = 0;

  while (ed.exitKey <= 0) {
    drawField(s, row, column, length, text, options.mask);
    if (insert)
      s.cursorShape(7, 8);
    else
      s.cursorShape(0, 8);
    s.locate(row, column + static_cast<int>(p));
    s.showCursor(true);

    // Leaving this loop leads to the exit test and, if the edit goes on, a redraw; continue waits
    // for the next key with the screen as it is.
    for (;;) {
      const Key k = ctx.waitKey();
      if (k.extended()) {
        // Any extended key ends the untouched state, so pressing Right or Home first keeps the old
        // text when characters are typed next.
        ed.editStatus = 1;
        switch (k.scan) {
          case key::Home: p = 0; break;
          case key::Left: if (p > 0) --p; break;
          case key::Right: if (p < text.size()) ++p; break;
          case key::End: p = text.size(); break;
          case key::Del:
            if (p < text.size()) {
              text.erase(p, 1);
              ed.textEdited = true;
            }
            break;
          case key::Ins: insert = !insert; break;
          case key::Up:
          case key::Down: ed.exitKey = k.scan; break;
          default:
            if (k.scan >= key::F1 && k.scan <= key::F10) ed.exitKey = k.scan;
            break;
        }
        break;
      }
      const std::uint8_t c = k.ch;
      if (c == key::Esc) {
        ed.editStatus = 1;
        ed.exitKey = key::Esc;
        break;
      }
      if (c == key::Enter) {
        ed.editStatus = 2;
        ed.exitKey = key::Enter;
        break;
      }
      if (c == key::Backspace) {
        ed.editStatus = 1;
        if (p > 0) {
          text.erase(p - 1, 1);
          --p;
          ed.textEdited = true;
        }
        break;
      }
      if (c < 32) continue;  // other control characters are ignored
      if (!accepted(ed.fieldKind, options.build, c)) {
        s.beep();
        continue;  // refused: wait again without redrawing
      }
      // The cursor is still at 0 here, since every key that can move it also sets editStatus, so p
      // stays valid when the text is cleared.
      if (ed.editStatus == 0) {
        // The first character typed on an untouched field replaces it.
        text.clear();
        ed.editStatus = 1;
        ed.textEdited = true;
        drawField(s, row, column, length, text, options.mask);
      }
      // In insert mode a full field drops the character without a beep; overwriting still works
      // there, and at the end of a shorter text it appends.
      const std::size_t len = length > 0 ? static_cast<std::size_t>(length) : 0;
      if (insert) {
        if (text.size() < len) {
          text.insert(p, 1, static_cast<char>(c));
          ++p;
        }
      } else if (p < len) {
        if (p < text.size())
          text[p] = static_cast<char>(c);
        else
          text.push_back(static_cast<char>(c));
        ++p;
      }
      break;
    }
    // Reaching editLength counts as Enter however the cursor got there: with a full field of 6,
    // End alone sets p to 6 and ends the edit, while editStatus stays 1.
    if (ed.exitKey == 0 && static_cast<int>(p) == ed.editLength) ed.exitKey = key::Enter;
  }

  text = trimRight(text);
  s.showCursor(false);
  s.color(16, 15);
  s.printAt(row, column, shown(text, length, options.mask));
  key = ed.exitKey;
}

int EDLGRL(ProgramContext& ctx, EditorCommon& ed, const EditorOptions& options) {
  int key = 0;
  EDLGRL(ctx, ed, ed.editColumn, ed.editRow, ed.editLength, ed.editText, key, options);
  return key;
}

int EditAt(ProgramContext& ctx, EditorCommon& ed, const FieldPlace& field, const std::string& text,
           const EditorOptions& options) {
  ed.editColumn = field.column;
  ed.editRow = field.row;
  ed.editLength = field.length;
  ed.editText = text;
  ed.fieldKind = field.kind;
  ctx.screen.color(15, 1);
  return EDLGRL(ctx, ed, options);
}

}  // namespace klv
