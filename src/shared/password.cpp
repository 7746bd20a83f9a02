/*
 * Lets a user into a menu option only after its password has been typed. CheckOptionPassword reads
 * the record numbered optionNumber, then either allows the option at once or collects five
 * characters, one EDLGRL call each, in a box over the saved screen. The result leaves only in
 * accessRefused, which the caller has to test; the edit fields of ed are overwritten on the way.
 */
#include "shared/password.h"

#include "shared/errorhandler.h"
#include "shared/frame.h"
#include "shared/records.h"

namespace klv {
namespace {

constexpr int kRow = 8;
constexpr int kFirstColumn = 71;  // position i is at column 71 + i

void markTaken(Screen& s, int i) {
  s.color(15, 1);
  s.printAt(kRow, kFirstColumn + i, "*");
}

}  // namespace

void CheckOptionPassword(ProgramContext& ctx, AccessCheckFields& access, EditorCommon& ed, ScreenBufferFields& sb) {
  namespace A = AccessPasswordRecord;
  Screen& s = ctx.screen;
  SaveScreenToBuffer(s, sb);
  // Only read: a missing password file is error 53 and is not created. A
  // program whose handler goes on after a missing file ends here all the same.
  auto f = ctx.files.openRecordsToRead(A::kFile, A::kLength);
  if (!f->isOpen())
    EndOnDataError(ctx, DosError(dos::FileNotFound, std::string(A::kFile) + ": No such file or directory", __LINE__));
  const std::string password = f->read(access.optionNumber).get(A::password);

  // Five blanks mean the option has no password, so no box is drawn.
  if (password == std::string(kPasswordLength, ' ')) {
    access.accessRefused = 0;
  } else {
    DrawRaisedBox(s, BoxFields{6, 63, 3, 14});
    DrawSunkenBox(s, BoxFields{7, 71, 1, 5});
    s.color(15, 7);
    s.printAt(kRow, 65, "Clave");
    s.color(15, 1);
    s.printAt(kRow, 72, std::string(kPasswordLength, ' '));
    std::string typed(kPasswordLength, ' ');
    bool refused = false;
    const EditorOptions masked{EditorBuild::Current, EditMask::Blank};
    // The body moves i itself, because Esc and Up step back: Esc at i = 3 marks column 74 and
    // returns to column 73.
    for (int i = 1; i <= kPasswordLength;) {
      ed.editColumn = kFirstColumn + i;
      ed.editRow = kRow;
      ed.editLength = 1;
      ed.editText.clear();
      ed.fieldKind = 3;
      ed.exitKey = EDLGRL(ctx, ed, masked);
      std::string got = ed.editText;
      ed.editText.clear();  // the typed character stays nowhere
      if (ed.exitKey == exitkey::Esc || ed.exitKey == exitkey::Up) {
        if (i == 1) {
          refused = true;
          break;
        }
        markTaken(s, i);
        --i;
        continue;
      }
      // An empty answer leaves the position as it was: blank, or the character typed before a step
      // back.
      if (!got.empty()) typed[static_cast<std::size_t>(i - 1)] = got[0];
      markTaken(s, i);
      ++i;
    }
    if (!refused && typed != password) {
      refused = true;
      s.beep();
    }
    typed.assign(kPasswordLength, ' ');
    access.accessRefused = refused ? 1 : 0;
  }
  f->close();
  RestoreScreenFromBuffer(s, sb);
}

}  // namespace klv
