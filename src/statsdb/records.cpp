/*
 * Builds empty statistics records: a Record starts out as zero bytes, which already are the
 * numeric zeros, so only the text fields have to be filled with blanks.
 */
#include "statsdb/records.h"

namespace klv {

Record newWaiterCard() {
  namespace W = WaiterCardRecord;
  Record r(W::kLength);
  for (const Field& f : {W::waiterNumber, W::name, W::shortName, W::checkCode, W::filler}) r.fill(f, ' ');
  return r;
}

Record newPluRecord() {
  namespace P = PluStatsRecord;
  Record r(P::kLength);
  for (const Field& f : {P::pluCode, P::name, P::shortName, P::filler}) r.fill(f, ' ');
  return r;
}

Record clearedHourDayRecord() {
  Record r(HourDayRecord::kLength);
  r.fill(HourDayRecord::filler, ' ');
  return r;
}

}  // namespace klv
