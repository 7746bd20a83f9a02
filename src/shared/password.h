#pragma once
// The access password of a program's own menu option, asked in a small box
// before the program does anything else.
#include "platform/context.h"
#include "shared/editor.h"
#include "shared/screencopy.h"

namespace klv {

struct AccessCheckFields {
  int optionNumber = 0;   // the program's menu option: its record in PSWACC.KLV
  int accessRefused = 0;  // 0 allowed, 1 refused
};

inline constexpr int kPasswordLength = 5;

// Reads the option's password; when it is not blank asks five characters
// (each shown as "*"), and refuses on Esc or Up at the first one or when the
// five differ. The screen is saved into screenBuffer first and restored after.
void CheckOptionPassword(ProgramContext& ctx, AccessCheckFields& access, EditorCommon& ed, ScreenBufferFields& sb);

}  // namespace klv
