/*
 * Keeps the numbered message texts and shows them on row 24. The numbered Show functions look a
 * text up, store it in mf.messageText and hand over to a Display function, which also serves
 * callers that fill messageText themselves. Error messages stop for a key and leave its character
 * in mf.answerKey, while wait messages return at once and stay on the row. The help line is
 * separate: it comes from mf.lineText and has no number.
 */
#include "shared/messages.h"

#include <array>

#include "platform/text.h"
#include "shared/frame.h"

namespace klv {

namespace {
// Built on the first call and kept, so the references handed out stay valid while the program
// runs. A text's place is its number, counted from 1, so inserting one in the middle renumbers
// those after it.
const std::array<std::string, kErrorMessageCount>& errorTexts() {
  static const std::array<std::string, kErrorMessageCount> t = {
      cp("Verifique el impresor...      "), cp("No hay espacio                "),
      cp("Ya existe...                  "), cp("No existe...                  "),
      cp("Factura cancelada...          "), cp("Factura dada de baja...       "),
      cp("Este registro no es una compra..."), cp("Invalido...                   "),
      cp("No hay en existencia...       "), cp("Registro transmitido...       "),
      cp("Precio no autorizado...       "), cp("Fecha fuera de periodo...     "),
      cp("Tiene movimientos en el año..."), cp("Debe seleccionar una opción..."),
  };
  return t;
}

const std::array<std::string, kWaitMessageCount>& waitTexts() {
  static const std::array<std::string, kWaitMessageCount> t = {
      cp("Está inicializando, Favor de esperar...    "), cp("Está calculando, Favor de esperar...       "),
      cp("Está imprimiendo, Favor de esperar...  P=parar "), cp("Calculando estadística, Favor de esperar..."),
      cp("Está ordenando, Favor de esperar...        "),
  };
  return t;
}

const std::array<std::string, kDoneMessageCount>& doneTexts() {
  static const std::array<std::string, kDoneMessageCount> t = {
      cp("La impresión terminó, Gracias...           "), cp("La impresión fué cancelada...              "),
      cp("El proceso terminó, Gracias...             "),
  };
  return t;
}

template <std::size_t N>
const std::string& pick(const std::array<std::string, N>& t, int n) {
  // A number outside the table yields this empty text, which is static because the function
  // returns a reference.
  static const std::string none;
  return n >= 1 && n <= static_cast<int>(N) ? t[static_cast<std::size_t>(n - 1)] : none;
}

// Row 24 blank in the colours given, cursor parked.
void blankMessageRow(Screen& s, int fg, int bg) {
  // These colours stay set on return; ShowMessageLine and DisplayWaitMessage print their text in
  // them without choosing any.
  s.color(fg, bg);
  s.printAt(24, 1, std::string(kCols, ' '));
  ParkCursor(s);
}
}  // namespace

const std::string& ErrorMessageText(int n) { return pick(errorTexts(), n); }
const std::string& WaitMessageText(int n) { return pick(waitTexts(), n); }
const std::string& DoneMessageText(int n) { return pick(doneTexts(), n); }

void ShowMessageLine(ProgramContext& ctx, const MessageFields& mf) {
  Screen& s = ctx.screen;
  blankMessageRow(s, 15, 7);
  s.printAt(24, 2, mf.lineText);
  ParkCursor(s);
  s.color(7, 0);
  ctx.echoMessage(mf.lineText);
}

void DisplayErrorMessage(ProgramContext& ctx, MessageFields& mf, std::string_view detail) {
  Screen& s = ctx.screen;
  s.color(16, 15);
  s.printAt(24, 2, std::string(78, ' '));
  ParkCursor(s);
  s.beep();
  s.printAt(24, 2, mf.messageText);
  if (!detail.empty()) {
    constexpr int kDetailColumn = 35;
    // The cut makes the longest detail end at column 35 + (kCols - 35) - 1 = kCols - 1, one short
    // of the row's end.
    std::string shown(detail.substr(0, static_cast<std::size_t>(kCols - kDetailColumn)));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    s.color(0, 15);
    s.printAt(24, kDetailColumn, shown);
  }
  s.color(15, 1);
  s.printAt(24, 33, " ");
  s.locate(24, 33);
  ctx.echoMessage(mf.messageText);
  // Any key acknowledges; an extended key gives its first character (0).
  const Key k = ctx.waitKey();
  mf.answerKey = std::string(1, static_cast<char>(k.ch));
  // The row is left blank, so a caller that had a help line there must show it again.
  blankMessageRow(s, 15, 7);
  s.color(7, 0);
}

// A number outside the table still beeps and waits for a key, with an empty text.
void ShowErrorMessage(ProgramContext& ctx, MessageFields& mf, int n) {
  mf.messageText = ErrorMessageText(n);
  DisplayErrorMessage(ctx, mf);
}

// The cast relies on the enum values being the table's numbers, counted from 1.
void ShowErrorMessage(ProgramContext& ctx, MessageFields& mf, ErrorMessage m) {
  ShowErrorMessage(ctx, mf, static_cast<int>(m));
}

void DisplayWaitMessage(ProgramContext& ctx, MessageFields& mf) {
  Screen& s = ctx.screen;
  blankMessageRow(s, 16, 15);
  s.printAt(24, 2, mf.messageText);
  ParkCursor(s);
  s.color(15, 7);
  s.present();
  ctx.echoMessage(mf.messageText);
}

void ShowWaitMessage(ProgramContext& ctx, MessageFields& mf, int n) {
  mf.messageText = WaitMessageText(n);
  DisplayWaitMessage(ctx, mf);
}

void DisplayDoneMessage(ProgramContext& ctx, MessageFields& mf) {
  DisplayWaitMessage(ctx, mf);
  blankMessageRow(ctx.screen, 16, 15);
  ctx.screen.color(15, 7);
}

void ShowDoneMessage(ProgramContext& ctx, MessageFields& mf, int n) {
  ctx.screen.beep();
  mf.messageText = DoneMessageText(n);
  DisplayDoneMessage(ctx, mf);
}

}  // namespace klv
