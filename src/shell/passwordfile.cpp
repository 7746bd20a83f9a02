/*
 * Lays out the password file and ends with status 0.
 */
#include "shell/passwordfile.h"

namespace klv {

int GcvklvMain(ProgramContext& ctx) {
  InitialisePasswordFile(ctx.files);
  return 0;
}

}  // namespace klv
