/*
 * Opens data files without creating them, and formats the group and progress texts that the
 * maintenance programs show.
 */
#include "maintenance/common.h"

#include <cmath>

#include "platform/files.h"
#include "shared/frame.h"
#include "shared/using.h"

namespace klv {

std::shared_ptr<RecordFile> OpenExistingRecords(ProgramContext& ctx, std::string_view dosName,
                                                std::size_t recordLength) {
  // Tested before openRecords, so that a missing file stays missing.
  if (!ctx.files.exists(dosName)) return nullptr;
  auto f = ctx.files.openRecords(dosName, recordLength);
  if (f->recordCount() < 1) {
    f->close();
    return nullptr;
  }
  return f;
}

std::string GroupText(std::int16_t group) {
  // The sign counts as a place: -5 gives "-5" and -12 gives "-1".
  std::string digits = std::to_string(group);
  if (digits.size() == 1) digits = "0" + digits;
  return digits.substr(0, 2);
}

void ShowProgress(Screen& s, long r, float count) {
  s.color(15, 7);
  // Converted to float before dividing, so 1 of 8 shows 12.5%.
  s.printAt(24, 70, FormatUsing("###.#%", static_cast<float>(r) * 100.0f / count));
  ParkCursor(s);
}

}  // namespace klv
