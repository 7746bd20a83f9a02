/*
 * Walks a record file from record 1 and stops at the first record in use that holds the sought
 * code. The two public searches differ just in the fields they pass to findRecord.
 */
#include "shared/search.h"

#include <cmath>

#include "platform/files.h"

namespace klv {
namespace {

void findRecord(RecordFile& f, RecordSearchFields& s, const Field& status, const Field& code, const Field& shortName) {
  // Cleared first, so a failed search cannot show an earlier result.
  s.foundRecord = 0;
  const long last = RecordsToWalk(static_cast<double>(s.recordCount), f);
  for (long r = 1; r <= last; ++r) {
    Record rec = f.read(r);
    if (rec.byte(status.offset) == 0 && rec.get(code) == s.searchCode) {
      s.foundRecord = r;
      s.foundShortName = rec.get(shortName);
      return;
    }
  }
}

}  // namespace

long RecordsToWalk(double count, const RecordFile& file) {
  if (!(count >= 1)) return 0;  // also NaN
  const double whole = std::floor(count);
  const long held = file.recordCount();
  // Compared as doubles, so a huge count is never cast to long: 2.9 gives 2, and 1e9 with 300
  // records held gives 300.
  return whole > static_cast<double>(held) ? held : static_cast<long>(whole);
}

void FindWaiterRecord(RecordFile& waiters, RecordSearchFields& s) {
  findRecord(waiters, s, WaiterCardLead::status, WaiterCardLead::waiterNumber, WaiterCardLead::shortName);
}

void FindPluRecord(RecordFile& plus, RecordSearchFields& s) {
  findRecord(plus, s, PluStatsLead::status, PluStatsLead::pluCode, PluStatsLead::shortName);
}

}  // namespace klv
