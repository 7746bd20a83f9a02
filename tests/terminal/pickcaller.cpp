// Terminal test program: a report-like prompt whose F8 runs the category pick
// list as a child over this screen and shows the code handed back.
#include "platform/context.h"
#include "shared/picklist.h"

namespace klv {
namespace {

int PickCallerMain(ProgramContext& ctx) {
  Screen& s = ctx.screen;
  s.color(7, 0);
  s.cls();
  s.color(14, 1);
  s.printAt(8, 35, "Categoria");
  s.printAt(12, 66, "Texto del padre");
  s.color(7, 0);
  s.printAt(24, 2, "F8=lista  Esc=salir");
  for (;;) {
    Key k = ctx.waitKey();
    if (k.is(key::Esc)) return 0;
    if (k.isExt(key::F8)) {
      std::string code = PickFromList(ctx, kCategoryHandOver);
      s.color(7, 0);
      s.printAt(22, 5, "Elegido: [" + code + "]");
    }
  }
}

}  // namespace
}  // namespace klv

int main() { return klv::runProgram("pickcaller", klv::PickCallerMain); }
