#pragma once
// The run-time error handler every menu program installs first: a file held by
// another program is retried ("pd..."), a printer fault is retried after the
// user has seen "Verifique el impresor...", a missing file sets fileMissing
// (missing-file form only), and any other error shows the error line, waits
// for a key, closes all files and ends the program.
#include <string>
#include <string_view>

#include "platform/context.h"
#include "shared/messages.h"
#include "shared/programs.h"

namespace klv {

// Which form of the handler a program carries: its row of the program
// registry; the plain form for a program the registry does not list.
HandlerForm handlerFormOf(std::string_view program, ProgramBuild build = ProgramBuild::Current);

// What the handler works on: the program's message fields and its
// missing-file flag.
struct ErrorHandlerFields {
  MessageFields* messages = nullptr;  // answerKey of the printer message
  int* fileMissing = nullptr;         // set by the missing-file form on error 53
};

// "Error en los datos  53  Linea  120 . Llame a BRAVIO.": each number with its
// sign position and a trailing blank.
std::string dataErrorLine(int code, int line);

// The handler itself, for one error.
ErrorAction HandleRunTimeError(ProgramContext& ctx, HandlerForm form, ErrorHandlerFields& fields, const DosError& e);

// The handler's last step: the error line at row 24 (unattended, also on
// standard error with the file and the reason), a key, all files closed, and
// the program ends.
[[noreturn]] void EndOnDataError(ProgramContext& ctx, const DosError& e);

// Installs the handler of the given form in ctx.errors (nothing for None).
// The fields must outlive the program's run.
void InstallRunTimeErrorHandler(ProgramContext& ctx, HandlerForm form, ErrorHandlerFields fields);

// Exit status of a program ended by a run-time error.
inline constexpr int kErrorExitStatus = 1;

}  // namespace klv
