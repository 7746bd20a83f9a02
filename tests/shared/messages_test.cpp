/*
 * Checks the numbered message texts first as plain strings, then how they are shown on row 24, and
 * where cursor and colours stand afterwards. MessageFields carries the line text in and the shown
 * text and the answer key out. An error message is gone once its call returns, so one test makes
 * its checks from inside the key wait. Two tests build their own context with another key source
 * and log but keep the bench's video, so the bench can still read the screen.
 */
#include "shared/messages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/text.h"
#include "testkit/bench.h"
#include "testkit/probekeys.h"

namespace klv {
namespace {

using test::ProbeKeys;

TEST(Messages, FixedTextsAndWidths) {
  struct Case {
    int n;
    const char* text;
    std::size_t width;
  } errors[] = {
      {1, "Verifique el impresor...", 30}, {2, "No hay espacio", 30},
      {3, "Ya existe...", 30},             {4, "No existe...", 30},
      {5, "Factura cancelada...", 30},     {6, "Factura dada de baja...", 30},
      {7, "Este registro no es una compra...", 33},
      {8, "Invalido...", 30},              {9, "No hay en existencia...", 30},
      {10, "Registro transmitido...", 30}, {11, "Precio no autorizado...", 30},
      {12, "Fecha fuera de periodo...", 30},
      {13, "Tiene movimientos en el año...", 30},
      {14, "Debe seleccionar una opción...", 30},
  };
  // cp must run before padRight: an accented letter takes two bytes in the source text but one on
  // the screen, and padding first would leave the result a column short.
  for (const auto& k : errors) {
    EXPECT_EQ(ErrorMessageText(k.n), padRight(cp(k.text), k.width)) << k.n;
    EXPECT_EQ(ErrorMessageText(k.n).size(), k.width) << k.n;
  }
  Case waits[] = {{1, "Está inicializando, Favor de esperar...", 43},
                  {2, "Está calculando, Favor de esperar...", 43},
                  {3, "Está imprimiendo, Favor de esperar...  P=parar", 47},
                  {4, "Calculando estadística, Favor de esperar...", 43},
                  {5, "Está ordenando, Favor de esperar...", 43}};
  for (const auto& k : waits) EXPECT_EQ(WaitMessageText(k.n), padRight(cp(k.text), k.width)) << k.n;
  Case dones[] = {{1, "La impresión terminó, Gracias...", 43},
                  {2, "La impresión fué cancelada...", 43},
                  {3, "El proceso terminó, Gracias...", 43}};
  for (const auto& k : dones) EXPECT_EQ(DoneMessageText(k.n), padRight(cp(k.text), k.width)) << k.n;
  // Numbers outside the table, here 0 and 15, give an empty text and not an error.
  EXPECT_EQ(ErrorMessageText(0), "");
  EXPECT_EQ(ErrorMessageText(15), "");
}

TEST(Messages, MessageLine) {
  test::TestBench tb;
  Screen& s = tb.ctx().screen;
  // Row 24 is filled in other colours first, so a message line that did not cover the full width
  // would leave an x or an old colour behind.
  s.color(16, 15);
  s.printAt(24, 1, std::string(80, 'x'));
  MessageFields mf;
  mf.lineText = "F1=Imprimir  Esc=Salir";
  ShowMessageLine(tb.ctx(), mf);
  // One blank, 22 characters of text and 57 blanks make the 80 columns.
  EXPECT_EQ(tb.row(24), " F1=Imprimir  Esc=Salir" + std::string(57, ' '));
  for (int c = 1; c <= kCols; ++c) EXPECT_EQ(tb.attrAt(24, c), makeAttr(15, 7)) << c;
  EXPECT_EQ(s.row(), 23);
  EXPECT_EQ(s.col(), 2);
  EXPECT_EQ(s.fg(), 7);
  EXPECT_EQ(s.bg(), 0);
  EXPECT_EQ(tb.log(), "");  // someone is at the terminal: nothing on standard error
}

TEST(Messages, ErrorMessageBlinksBeepsWaitsAndClearsRow24) {
  test::TestBench tb;
  ProbeKeys keys;
  std::ostringstream log;
  ProgramContext ctx(tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log);
  bool probed = false;
  // Runs while the message waits for its key, the one moment at which text, beep and cursor can be
  // seen together.
  keys.probe = [&] {
    probed = true;
    EXPECT_EQ(tb.beeps(), 1u);
    // A blank, the text padded from 11 to 30, and two more blanks make 33 columns; the cursor
    // waits on the last of them, in the colours of an input cell.
    EXPECT_EQ(tb.at(24, 1, 33), " " + cp("Invalido...") + std::string(19, ' ') + "  ");
    for (int c = 2; c <= 31; ++c) EXPECT_EQ(tb.attrAt(24, c), 0xF0) << c;  // blinking black on white
    EXPECT_EQ(tb.attrAt(24, 33), makeAttr(15, 1));
    EXPECT_EQ(ctx.screen.row(), 24);
    EXPECT_EQ(ctx.screen.col(), 33);
  };
  // An ordinary key and an extended one, whose character is 0: the answer is then one zero byte,
  // not an empty string.
  for (Key k : {Key::chr('x'), Key::ext(key::F1)}) {
    keys.script.push(k);
    probed = false;
    // The probe expects exactly one beep, so the count has to start again for the second key.
    tb.video().state().beeps = 0;
    MessageFields mf;
    ShowErrorMessage(ctx, mf, 8);
    EXPECT_TRUE(probed);
    EXPECT_EQ(mf.messageText, ErrorMessageText(8));
    EXPECT_EQ(mf.answerKey, std::string(1, static_cast<char>(k.ch)));  // an extended key gives its 0
    EXPECT_EQ(tb.row(24), std::string(80, ' '));
    for (int c = 1; c <= kCols; ++c) EXPECT_EQ(tb.attrAt(24, c), makeAttr(15, 7)) << c;
    EXPECT_EQ(ctx.screen.row(), 23);
    EXPECT_EQ(ctx.screen.col(), 2);
    EXPECT_EQ(ctx.screen.fg(), 7);
  }
  EXPECT_EQ(keys.script.remaining(), 0u);
}

TEST(Messages, UnattendedRunEchoesAndDoesNotWait) {
  test::TestBench tb;
  NoKeys keys;
  std::ostringstream log;
  ProgramContext ctx(tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log);
  MessageFields mf;
  mf.lineText = cp("Está calculando");
  ShowMessageLine(ctx, mf);
  ShowErrorMessage(ctx, mf, 13);
  // With nobody to press a key, the message answers itself with Esc, so a caller sees the same as
  // if the user had left.
  EXPECT_EQ(mf.answerKey, "\x1b");
  // The log gets the text turned back from screen characters and without its padding, one line for
  // each message.
  EXPECT_EQ(log.str(), "Está calculando\nTiene movimientos en el año...\n");
  EXPECT_EQ(tb.row(24), std::string(80, ' '));
}

TEST(Messages, WaitAndDoneMessages) {
  test::TestBench tb;
  MessageFields mf;
  ShowWaitMessage(tb.ctx(), mf, 3);
  // Unlike an error message, a wait message stays on the row, without a beep, while the work goes
  // on: 1 + 47 + 1 = 49 columns.
  EXPECT_EQ(tb.at(24, 1, 49), " " + WaitMessageText(3) + " ");
  EXPECT_EQ(tb.attrAt(24, 1), 0xF0);
  EXPECT_EQ(tb.ctx().screen.fg(), 15);
  EXPECT_EQ(tb.beeps(), 0u);
  ShowDoneMessage(tb.ctx(), mf, 1);
  EXPECT_EQ(mf.messageText, DoneMessageText(1));
  EXPECT_EQ(tb.beeps(), 1u);
  EXPECT_EQ(tb.row(24), std::string(80, ' '));
  // The row is blank again but keeps the blinking colours here, whereas an error message leaves
  // white on 7.
  EXPECT_EQ(tb.attrAt(24, 80), 0xF0);
  EXPECT_EQ(tb.ctx().screen.row(), 23);
}

}  // namespace
}  // namespace klv
