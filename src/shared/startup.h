#pragma once
// The start of every menu program: the run-time error handler, the workday
// record, the option number and the option password, in that order.
#include <string_view>

#include "platform/context.h"
#include "shared/editor.h"
#include "shared/errorhandler.h"
#include "shared/messages.h"
#include "shared/password.h"
#include "shared/screencopy.h"
#include "shared/workday.h"

namespace klv {

// The state every menu program shares with the library routines. The error
// handler refers to it, so it stays in place for the whole run.
struct ProgramCommon {
  ProgramCommon() = default;
  ProgramCommon(const ProgramCommon&) = delete;
  ProgramCommon& operator=(const ProgramCommon&) = delete;

  WorkdayFields workday;
  AccessCheckFields access;
  int fileMissing = 0;  // set by the missing-file form of the handler
  EditorCommon editor;
  MessageFields messages;
  ScreenBufferFields screenBuffer;
  HandlerForm handlerForm = HandlerForm::Plain;
};

struct ProgramStartSpec {
  std::string_view program;  // the program's name: chooses the handler's form
  int optionNumber = 0;      // its menu option; 0 = the program asks no password
  bool readsWorkday = true;
  ProgramBuild build = ProgramBuild::Current;
};

// Installs the handler, reads the workday record, sets the option number and
// checks the password; when access is refused, closes all files and ends the
// program (status 0) without a message.
void StartMenuProgram(ProgramContext& ctx, ProgramCommon& common, const ProgramStartSpec& spec);

}  // namespace klv
