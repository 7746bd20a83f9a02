#pragma once
// The message line (row 24): help and prompt lines, the fixed error messages
// acknowledged with one key, and the wait and done messages.
#include <string>
#include <string_view>

#include "platform/context.h"

namespace klv {

struct MessageFields {
  std::string messageText;  // the fixed message being shown (code page 437)
  std::string lineText;     // the help or prompt text of the message line
  std::string answerKey;    // the key that acknowledged a message (one character)
};

inline constexpr int kErrorMessageCount = 14;
// The fixed error messages by number.
enum class ErrorMessage {
  CheckPrinter = 1,  // "Verifique el impresor..."
  NoSpace = 2,
  AlreadyExists = 3,  // "Ya existe..."
  Missing = 4,        // "No existe..."
  InvoiceCancelled = 5,
  InvoiceDeleted = 6,
  NotAPurchase = 7,
  Invalid = 8,  // "Invalido..."
  OutOfStock = 9,
  Transmitted = 10,
  PriceNotAuthorized = 11,
  DateOutOfPeriod = 12,
  HasMovements = 13,
  ChooseOption = 14,  // "Debe seleccionar una opción..."
};
// The same numbers as plain ints, for the routines that take them so.
namespace msg {
inline constexpr int NotFound = static_cast<int>(ErrorMessage::Missing);
inline constexpr int Invalid = static_cast<int>(ErrorMessage::Invalid);
}  // namespace msg
inline constexpr int kWaitMessageCount = 5;
inline constexpr int kDoneMessageCount = 3;

// Fixed message texts, blank-padded, in code page 437 (n from 1; "" outside).
const std::string& ErrorMessageText(int n);
const std::string& WaitMessageText(int n);
const std::string& DoneMessageText(int n);

// Row 24 blank in 15 on 7, lineText from column 2; cursor parked; 7 on 0.
void ShowMessageLine(ProgramContext& ctx, const MessageFields& mf);
// messageText blinking (16 on 15) with a beep, one key into answerKey, then
// row 24 blank in 15 on 7; cursor parked; 7 on 0. A detail (the reason of a
// printer fault) stands after the answer cell, cut to the row.
void DisplayErrorMessage(ProgramContext& ctx, MessageFields& mf, std::string_view detail = {});
// Sets messageText to fixed message n (1 to 14) and displays it.
void ShowErrorMessage(ProgramContext& ctx, MessageFields& mf, int n);
void ShowErrorMessage(ProgramContext& ctx, MessageFields& mf, ErrorMessage m);
// Wait message: shown on row 24, no key awaited; leaves 15 on 7.
void DisplayWaitMessage(ProgramContext& ctx, MessageFields& mf);
void ShowWaitMessage(ProgramContext& ctx, MessageFields& mf, int n);
// Done message: beep, shown for a moment, then row 24 blanked in 16 on 15.
void DisplayDoneMessage(ProgramContext& ctx, MessageFields& mf);
void ShowDoneMessage(ProgramContext& ctx, MessageFields& mf, int n);

}  // namespace klv
