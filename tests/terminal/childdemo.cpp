// Terminal test program: draws its own screen, runs boxdemo as a child over
// the shared video memory, then tells whether the child's box reached that
// memory, puts its own screen back and shows "vuelta".
#include <array>

#include "platform/context.h"
#include "platform/text.h"

namespace klv {
namespace {

int ChildDemoMain(ProgramContext& ctx) {
  Screen& s = ctx.screen;
  s.color(7, 0);
  s.cls();
  s.color(14, 0);
  s.printAt(2, 5, "Pantalla del padre");
  s.printAt(20, 5, "Texto del padre");
  std::array<std::uint8_t, kScreenBytes> saved;
  ctx.video().copyOut(saved.data());
  ChildResult r = ctx.runChild("boxdemo");
  // boxdemo draws its top left corner at row 5, column 20.
  const bool boxSeen = ctx.video().charAt(5, 20) == static_cast<std::uint8_t>(cp("┌")[0]);
  ctx.video().copyIn(saved.data());
  s.color(7, 0);
  if (!r.started) {
    s.printAt(22, 5, "boxdemo no arranca");
  } else {
    s.printAt(22, 5, "vuelta");
    s.printAt(23, 5, boxSeen ? "caja del hijo: si" : "caja del hijo: no");
  }
  while (!ctx.waitKey().is(key::Esc)) {
  }
  return r.started && r.status == 0 ? 0 : 1;
}

}  // namespace
}  // namespace klv

int main() { return klv::runProgram("childdemo", klv::ChildDemoMain); }
