/*
 * Finds a record by its code, reading from record 1 and stopping at the first match. Both public
 * functions share the scan and differ only in the field positions they pass.
 */
#include "shared/search.h"

#include "platform/files.h"

namespace klv {
namespace {

void findRecord(RecordFile& f, RecordSearchFields& s, const Field& status, const Field& code, const Field& shortName) {
  // Cleared first, so a recordCount of 0 also reports none.
  s.foundRecord = 0;
  for (long r = 1; r <= s.recordCount; ++r) {
    Record rec = f.read(r);
    if (rec.byte(status.offset) == 0 && rec.get(code) == s.searchCode) {
      s.foundRecord = r;
      s.foundShortName = rec.get(shortName);
      return;
    }
  }
}

}  // namespace

void FindWaiterRecord(RecordFile& waiters, RecordSearchFields& s) {
  findRecord(waiters, s, WaiterCardLead::status, WaiterCardLead::waiterNumber, WaiterCardLead::shortName);
}

void FindPluRecord(RecordFile& plus, RecordSearchFields& s) {
  findRecord(plus, s, PluStatsLead::status, PluStatsLead::pluCode, PluStatsLead::shortName);
}

}  // namespace klv
