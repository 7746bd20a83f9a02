#pragma once
// Search of a waiter card or a PLU record by its code: the first record in use
// (status 0) whose code equals the sought code, compared as the full field.
#include <string>

#include "platform/record.h"

namespace klv {

class RecordFile;

// The leading fields of the two statistics records that the searches read.
namespace WaiterCardLead {
inline constexpr std::size_t kLength = 7552;
inline constexpr const char* kFile = "VTAXME.KLV";
inline constexpr Field status = byteAt(1);
inline constexpr Field waiterNumber = text(2, 4);
inline constexpr Field name = text(6, 24);
inline constexpr Field shortName = text(30, 8);
}  // namespace WaiterCardLead

namespace PluStatsLead {
inline constexpr std::size_t kLength = 6016;
inline constexpr const char* kFile = "VTAPLU.KLV";
inline constexpr Field status = byteAt(1);
inline constexpr Field pluCode = text(2, 5);
inline constexpr Field name = text(7, 24);
inline constexpr Field shortName = text(31, 8);
}  // namespace PluStatsLead

struct RecordSearchFields {
  std::string searchCode;  // padded by the caller to the field's width
  long recordCount = 0;    // waiterCount or pluCount
  long foundRecord = 0;    // 0 = none
  std::string foundShortName;  // 8; left as it was when none is found
};

// A count of the parameters record (waiterCount, pluCount) as the number of
// records to walk: its whole part, never below 0 nor past the records the
// file holds (past its end a record reads as zeros, a card in use). A
// damaged count of a billion walks the file, not a billion records.
long RecordsToWalk(double count, const RecordFile& file);

// Reads records 1 to recordCount of the open VTAXME.KLV / VTAPLU.KLV, no
// further than the file holds.
void FindWaiterRecord(RecordFile& waiters, RecordSearchFields& s);
void FindPluRecord(RecordFile& plus, RecordSearchFields& s);

}  // namespace klv
