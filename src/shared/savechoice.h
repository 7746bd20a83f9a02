#pragma once
// The save-choice window of the maintenance programs (and of the accumulation
// of previous days): F1 or "1" saves; F2,
// "C" or "c" cancels; Esc or Up goes back to the last field; any other answer
// gives "Invalido..." and the window again.
#include <string>

#include "platform/context.h"
#include "shared/startup.h"

namespace klv {

struct SaveChoice {
  int exitKey = 0;
  std::string answer;  // the one-character answer as typed ("" for none)
};

// The window once: drawn over the screen (saved first, restored after), the
// one-character answer at row 20, column 65.
SaveChoice ShowSaveChoiceWindow(ProgramContext& ctx, ProgramCommon& common);

enum class SaveDecision { Back, Save, Cancel, Invalid };
SaveDecision DecideSaveChoice(const SaveChoice& choice);

// The window until the answer is one of the three (each other answer shows
// "Invalido..." first).
SaveDecision AskSaveChoice(ProgramContext& ctx, ProgramCommon& common);

}  // namespace klv
