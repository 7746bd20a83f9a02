#pragma once
// The statistics files as the sales interface and the day deletion write them:
// the five files opened together, the clearing of one day slot, the day's
// totals record and the counts kept in the parameters record.
#include <array>
#include <memory>

#include "platform/files.h"
#include "statsdb/dayslot.h"
#include "statsdb/records.h"

namespace klv {

struct StatsFiles {
  std::shared_ptr<RecordFile> totals, waiters, plus, hours, hourDays;
  // Opens (creating when missing) the five files with their record lengths.
  static StatsFiles open(Files& files);
};

// The day's totals held in memory during an accumulation: amounts summed as
// doubles, units and counts as singles.
struct DayTotals {
  std::array<double, 72> salesAmount{}, cancelledAmount{};   // gridCell(l, s)
  std::array<float, 72> salesUnits{}, cancelledUnits{};
  std::array<double, 9> courtesyAmount{}, taxAmount{};       // location - 1
  std::array<float, 9> checks{}, notes{}, customers{};
};

// Puts the totals into record `slot` of VTATOT.KLV: status 0, every cell of
// the grids and vectors replaced (counts rounded to whole numbers; one that
// does not fit 16 bits is error 6 through the error hook), the filler as read.
void WriteDayTotals(RecordFile& totals, DaySlot slot, const DayTotals& day, ErrorHook& errors);

// The day's cells of one record set to zero; true when a byte changed.
bool clearWaiterCardDay(Record& card, DaySlot slot);
bool clearPluRecordDay(Record& plu, DaySlot slot);
bool clearHourRecordDay(Record& hour, DaySlot slot);

// Clears a day slot in VTAXME.KLV (records 1 to waiterCount, whatever their
// status), VTAPLU.KLV (1 to pluCount), VTAHOR.KLV (1 to 24) and VTAHO2.KLV
// (the slot's record of every hour: zeros and 26 blanks). VTATOT.KLV is left to
// WriteDayTotals or DeleteDayTotals.
void ClearDaySlot(StatsFiles& files, DaySlot slot, long waiterCount, long pluCount);
// The day deletion's record of VTATOT.KLV: status 255, zeros, 121 blanks.
Record deletedDayTotals();
void DeleteDayTotals(RecordFile& totals, DaySlot slot);

// Capacities and counts of the two open-ended files, from TEMPLU.KLV record 1.
struct StatsCounts {
  float waiterCapacity = 0, waiterCount = 0, pluCapacity = 0, pluCount = 0;
  static StatsCounts from(const Record& parameters);
};
// The counts a run may use: each count cut to its capacity and to the records
// its file holds. False, leaving the counts as they were, when a count or a
// capacity is not a number, infinite or negative (a damaged parameters record).
bool BoundCounts(StatsCounts& counts, long waiterRecords, long pluRecords);
// The same through the error hook: a damaged record is error 6, as the
// conversion of such a value to a whole number gives (the data-error line).
void BoundCountsOrFail(StatsCounts& counts, const StatsFiles& files, ErrorHook& errors);

// Stores waiterCount and pluCount into record 1 of TEMPLU.KLV: the record is
// held, read again and only the two counts change, so whatever another
// program wrote into it meanwhile stays.
void StoreCounts(RecordFile& parameters, const StatsCounts& counts);

// Record n of an open-ended file as an addition reads it: as it stands, or a
// fresh record (zeros, blank texts) where the file never held one.
Record readForAdd(RecordFile& f, long n, Record (*fresh)());
// The same rule on a record already read: pastEnd when the file's whole
// records end before it.
void takeForAdd(Record& r, bool pastEnd, Record (*fresh)());

}  // namespace klv
