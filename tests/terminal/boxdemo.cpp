// Terminal test program: a colour box of line characters and a key loop.
// F1 answers on the screen, Esc ends with status 0.
#include "platform/context.h"
#include "platform/text.h"

namespace klv {
namespace {

constexpr int kTop = 5, kLeft = 20, kBottom = 10, kRight = 60;

int BoxDemoMain(ProgramContext& ctx) {
  Screen& s = ctx.screen;
  s.color(7, 0);
  s.cls();
  s.color(15, 1);
  const std::string line(kRight - kLeft - 1, cp("─")[0]);
  s.printAt(kTop, kLeft, cp("┌") + line + cp("┐"));
  for (int r = kTop + 1; r < kBottom; ++r) {
    s.printAt(r, kLeft, cp("│"));
    s.fill(r, kLeft + 1, kRight - kLeft - 1);
    s.printAt(r, kRight, cp("│"));
  }
  s.printAt(kBottom, kLeft, cp("└") + line + cp("┘"));
  s.printAt(kTop + 2, kLeft + 3, cp("Caja de prueba"));
  s.color(7, 0);
  s.printAt(25, 1, "F1=ayuda  Esc=salir");
  for (;;) {
    Key k = ctx.waitKey();
    if (k.is(key::Esc)) return 0;
    if (k.isExt(key::F1)) {
      s.color(14, 1);
      s.printAt(kTop + 3, kLeft + 3, "F1 pulsada");
    }
  }
}

}  // namespace
}  // namespace klv

int main() { return klv::runProgram("boxdemo", klv::BoxDemoMain); }
