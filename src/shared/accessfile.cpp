/*
 * Makes free option records and writes them, either as a whole block from record 1 or to fill the
 * gap before a record stored past the end.
 */
#include "shared/accessfile.h"

#include <vector>

#include "shared/records.h"

namespace klv {

Record FreeOptionRecord() {
  namespace A = AccessPasswordRecord;
  Record r(A::kLength, ' ');
  r.fill(A::status, 255);
  r.set(A::menuPath, "");
  r.set(A::description, "");
  r.set(A::password, "");
  r.set(A::programName, "");
  return r;
}

void InitialisePasswordFile(Files& files) {
  auto file = files.openPrivateRecords(AccessPasswordRecord::kFile, AccessPasswordRecord::kLength);
  file->setMode(kPasswordFileMode);
  const std::vector<Record> free(static_cast<std::size_t>(kOptionRecordCount), FreeOptionRecord());
  file->writeBlock(1, free);
  file->close();
}

void WriteOptionRecord(RecordFile& file, long n, const Record& r) {
  const long end = file.recordCount();
  // With 5 records and n = 9, records 6 to 8 are first written free; n = 6 appends directly.
  if (n > end + 1) {
    const std::vector<Record> free(static_cast<std::size_t>(n - 1 - end), FreeOptionRecord());
    file.writeBlock(end + 1, free);
  }
  file.write(n, r);
}

}  // namespace klv
