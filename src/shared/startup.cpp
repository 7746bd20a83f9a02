/*
 * Runs the common opening steps of a program and ends it by exception when the option password is
 * refused.
 */
#include "shared/startup.h"

#include "shared/workdayread.h"

namespace klv {

void StartMenuProgram(ProgramContext& ctx, ProgramCommon& common, const ProgramStartSpec& spec) {
  common.handlerForm = handlerFormOf(spec.program, spec.build);
  InstallRunTimeErrorHandler(ctx, common.handlerForm, {&common.messages, &common.fileMissing});
  if (spec.readsWorkday) ReadSystemParameters(ctx, common.workday);
  common.access.optionNumber = spec.optionNumber;
  common.access.accessRefused = 0;
  // Option 0 leaves with the handler installed and accessRefused already 0.
  if (spec.optionNumber == 0) return;
  CheckOptionPassword(ctx, common.access, common.editor, common.screenBuffer);
  if (common.access.accessRefused == 1) {
    ctx.files.closeAll();
    throw ProgramEnd{0};
  }
}

}  // namespace klv
