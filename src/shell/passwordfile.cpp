/*
 * Fills the access-password file with free option records, building one blank image with status
 * 255 and writing it to every position from 1 to kOptionRecordCount.
 */
#include "shell/passwordfile.h"

#include "shared/records.h"

namespace klv {

Record FreeOptionRecord() {
  namespace A = AccessPasswordRecord;
  Record r(A::kLength, ' ');
  // Needed after the blank fill, which leaves 32 in the status byte.
  r.fill(A::status, 255);
  r.set(A::menuPath, "");
  r.set(A::description, "");
  r.set(A::password, "");
  r.set(A::programName, "");
  return r;
}

void InitialisePasswordFile(Files& files) {
  auto file = files.openPrivateRecords(AccessPasswordRecord::kFile, AccessPasswordRecord::kLength);
  const Record free = FreeOptionRecord();
  for (long r = 1; r <= kOptionRecordCount; ++r) file->write(r, free);
  file->close();
}

int GcvklvMain(ProgramContext& ctx) {
  InitialisePasswordFile(ctx.files);
  return 0;
}

}  // namespace klv
