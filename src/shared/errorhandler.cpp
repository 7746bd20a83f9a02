#include "shared/errorhandler.h"

#include <chrono>
#include <thread>

#include "platform/basic.h"
#include "platform/text.h"
#include "shared/frame.h"

namespace klv {
namespace {

constexpr int kPrinterMessage = 1;  // "Verifique el impresor..."
constexpr auto kRetryPause = std::chrono::milliseconds(50);

// A number as the error line prints it: sign position, digits, one blank.
std::string numberField(long v) { return strInt(v) + " "; }

// Unattended, the line goes to standard error followed by the file concerned
// and the system's reason (the screen keeps the line alone).
void reportUnattended(ProgramContext& ctx, std::string_view cp437Line, const DosError& e) {
  ctx.log << toUtf8(cp437Line);
  if (*e.what()) ctx.log << " " << e.what();
  ctx.log << '\n' << std::flush;
}

[[noreturn]] void endOnError(ProgramContext& ctx) {
  ctx.files.abandonAll();
  throw ProgramEnd{kErrorExitStatus};
}

}  // namespace

HandlerForm handlerFormOf(std::string_view program, ProgramBuild build) {
  const ProgramEntry* e = findProgram(program, build);
  return e ? e->handlerForm : HandlerForm::Plain;
}

std::string dataErrorLine(int code, int line) {
  return "Error en los datos " + numberField(code) + " Linea " + numberField(line) + ". Llame a BRAVIO.";
}

ErrorAction HandleRunTimeError(ProgramContext& ctx, HandlerForm form, ErrorHandlerFields& fields, const DosError& e) {
  Screen& s = ctx.screen;
  switch (e.code) {
    case dos::PermissionDenied:
      s.color(16, 15);
      s.printAt(24, 1, "pd...");
      ParkCursor(s);
      std::this_thread::sleep_for(kRetryPause);
      return ErrorAction::Retry;
    case dos::DeviceTimeout:
    case dos::DeviceFault:
    case dos::OutOfPaper:
      if (!ctx.interactive()) {
        // No one can ready the printer: report and end instead of retrying.
        reportUnattended(ctx, trimRight(ErrorMessageText(kPrinterMessage)) + " " + dataErrorLine(e.code, e.line), e);
        endOnError(ctx);
      }
      {
        // The reason follows the message on its line; Esc gives the printout
        // up (back to where it was asked), any other key retries.
        MessageFields local;
        MessageFields& mf = fields.messages ? *fields.messages : local;
        mf.messageText = ErrorMessageText(kPrinterMessage);
        DisplayErrorMessage(ctx, mf, e.what());
        if (mf.answerKey == std::string(1, static_cast<char>(key::Esc))) throw PrintoutAbandoned{};
      }
      return ErrorAction::Retry;
    case dos::FileNotFound:
      if (form == HandlerForm::MissingFile) {
        if (fields.fileMissing) *fields.fileMissing = 1;
        return ErrorAction::Resume;
      }
      break;
    default:
      break;
  }
  EndOnDataError(ctx, e);
}

void EndOnDataError(ProgramContext& ctx, const DosError& e) {
  Screen& s = ctx.screen;
  std::string line = dataErrorLine(e.code, e.line);
  s.color(16, 15);
  s.printAt(24, 1, line);
  ParkCursor(s);
  if (!ctx.interactive()) reportUnattended(ctx, line, e);
  ctx.waitKey();
  endOnError(ctx);
}

void InstallRunTimeErrorHandler(ProgramContext& ctx, HandlerForm form, ErrorHandlerFields fields) {
  if (form == HandlerForm::None) return;
  ctx.errors.install([&ctx, form, fields](const DosError& e) mutable { return HandleRunTimeError(ctx, form, fields, e); });
}

}  // namespace klv
