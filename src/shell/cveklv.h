#pragma once
// CVEKLV, the access-password editor: creates, changes and deletes the option
// records of PSWACC.KLV. It is started from outside the suite and guarded by
// the manager password of the installation settings.
#include <chrono>

#include "platform/context.h"

namespace klv {

struct CveklvOptions {
  // The wait after a wrong manager password, before the program ends.
  std::chrono::milliseconds wrongPasswordPause{2000};
};

int RunPasswordEditor(ProgramContext& ctx, const CveklvOptions& options);
// The program CVEKLV.
int CveklvMain(ProgramContext& ctx);

}  // namespace klv
