/*
 * Writes, clears and marks as deleted one day's figures across the five statistics files, which
 * stay open together and are addressed by record number. A day has its own records in the totals
 * and hour-day files, so these are rewritten outright; in the other three files a record holds a
 * cell per day, so clearing a day walks the records and zeroes that day's cells. The walks go as
 * far as the counts passed to them. BoundCounts cuts counts from the parameters record to what the
 * files hold, and StoreCounts puts changed counts back.
 */
#include "statsdb/statsfiles.h"

#include <algorithm>
#include <cmath>

#include "platform/basic.h"
#include "shared/records.h"

namespace klv {

StatsFiles StatsFiles::open(Files& files) {
  StatsFiles s;
  s.totals = files.openRecords(DayTotalsRecord::kFile, DayTotalsRecord::kLength);
  s.waiters = files.openRecords(WaiterCardRecord::kFile, WaiterCardRecord::kLength);
  s.plus = files.openRecords(PluStatsRecord::kFile, PluStatsRecord::kLength);
  s.hours = files.openRecords(HourStatsRecord::kFile, HourStatsRecord::kLength);
  s.hourDays = files.openRecords(HourDayRecord::kFile, HourDayRecord::kLength);
  return s;
}

namespace {
// When the hook returns from a failed conversion, the result is still 0, so that cell is stored as
// 0 and the rest of the day is written.
std::int16_t toInt(double v, ErrorHook& errors) {
  std::int16_t r = 0;
  errors.attempt([&] { r = cint(v); });
  return r;
}

// Zeroes one cell of a year array; true when it was not zero.
bool zeroCell(Record& r, const Field& f, DaySlot slot) {
  // Every type but Int16 is cleared as 4 bytes, so a field with 8-byte cells must not be passed
  // here.
  std::uint32_t w = f.type == FieldType::Int16 ? 2 : 4;
  std::uint8_t* p = r.data() + f.at(slot.cell());
  // Tested before the fill, which would wipe out the evidence.
  bool changed = std::any_of(p, p + w, [](std::uint8_t b) { return b != 0; });
  std::fill(p, p + w, 0);
  return changed;
}

bool zeroCells(Record& r, std::initializer_list<Field> fields, DaySlot slot) {
  bool changed = false;
  // The |= runs zeroCell for each field even after one has changed; a short-circuiting || would
  // leave the later fields uncleared.
  for (const Field& f : fields) changed |= zeroCell(r, f, slot);
  return changed;
}
}  // namespace

void WriteDayTotals(RecordFile& totals, DaySlot slot, const DayTotals& day, ErrorHook& errors) {
  namespace D = DayTotalsRecord;
  Record r = totals.read(slot.value);
  r.setByte(D::status.offset, D::kStatusWritten);
  // 72 cells are 9 locations by 8, copied by flat index, so DayTotals and the record must share
  // the gridCell order.
  for (std::uint32_t i = 0; i < 72; ++i) {
    r.setDouble(D::salesAmount, i, day.salesAmount[i]);
    r.setDouble(D::cancelledAmount, i, day.cancelledAmount[i]);
    r.setSingle(D::salesUnits, i, day.salesUnits[i]);
    r.setSingle(D::cancelledUnits, i, day.cancelledUnits[i]);
  }
  for (std::uint32_t l = 0; l < 9; ++l) {
    r.setDouble(D::courtesyAmount, l, day.courtesyAmount[l]);
    r.setDouble(D::taxAmount, l, day.taxAmount[l]);
    r.setI16(D::checks, l, toInt(day.checks[l], errors));
    r.setI16(D::notes, l, toInt(day.notes[l], errors));
    r.setI16(D::customers, l, toInt(day.customers[l], errors));
  }
  totals.write(slot.value, r);
}

bool clearWaiterCardDay(Record& card, DaySlot slot) {
  namespace W = WaiterCardRecord;
  return zeroCells(card, {W::salesAmount, W::salesUnits, W::cancelledAmount, W::cancelledUnits, W::customers, W::checks},
                   slot);
}

bool clearPluRecordDay(Record& plu, DaySlot slot) {
  namespace P = PluStatsRecord;
  return zeroCells(plu, {P::salesAmount, P::salesUnits, P::cancelledAmount, P::cancelledUnits}, slot);
}

bool clearHourRecordDay(Record& hour, DaySlot slot) {
  namespace H = HourStatsRecord;
  return zeroCells(hour,
                   {H::salesAmount, H::salesUnits, H::cancelledAmount, H::cancelledUnits, H::customers, H::checks,
                    H::notes},
                   slot);
}

void ClearDaySlot(StatsFiles& files, DaySlot slot, long waiterCount, long pluCount) {
  auto clearAll = [&](RecordFile& f, long count, bool (*clear)(Record&, DaySlot)) {
    for (long n = 1; n <= count; ++n) {
      Record r = f.read(n);
      // Records whose cells were already zero are not written back.
      if (clear(r, slot)) f.write(n, r);
    }
  };
  clearAll(*files.waiters, waiterCount, clearWaiterCardDay);
  clearAll(*files.plus, pluCount, clearPluRecordDay);
  clearAll(*files.hours, kHours, clearHourRecordDay);
  Record cleared = clearedHourDayRecord();
  // No read is needed: the record belongs to this hour and slot alone, and one prepared record
  // serves every hour.
  for (int h = 1; h <= kHours; ++h) files.hourDays->write(hourDayRecordNumber(h, slot), cleared);
}

Record deletedDayTotals() {
  Record r(DayTotalsRecord::kLength);
  r.setByte(DayTotalsRecord::status.offset, DayTotalsRecord::kStatusDeleted);
  r.fill(DayTotalsRecord::filler, ' ');
  return r;
}

// The old record is not read first, unlike in WriteDayTotals, so nothing of the day survives,
// filler included.
void DeleteDayTotals(RecordFile& totals, DaySlot slot) { totals.write(slot.value, deletedDayTotals()); }

StatsCounts StatsCounts::from(const Record& p) {
  namespace R = ParametersRecord;
  // Filled by position, so the order must follow the members of StatsCounts.
  return {p.single(R::waiterCapacity), p.single(R::waiterCount), p.single(R::pluCapacity), p.single(R::pluCount)};
}

bool BoundCounts(StatsCounts& c, long waiterRecords, long pluRecords) {
  // All four are checked before either count changes. NaN needs isfinite, because NaN < 0 is
  // false.
  for (float v : {c.waiterCapacity, c.waiterCount, c.pluCapacity, c.pluCount})
    if (!std::isfinite(v) || v < 0) return false;
  auto bound = [](float& count, float capacity, long records) {
    // A count of 120 with capacity 100.5 and 90 records becomes min(120, 100, 90) = 90.
    count = std::min({count, std::floor(capacity), static_cast<float>(records)});
  };
  bound(c.waiterCount, c.waiterCapacity, waiterRecords);
  bound(c.pluCount, c.pluCapacity, pluRecords);
  return true;
}

void BoundCountsOrFail(StatsCounts& counts, const StatsFiles& files, ErrorHook& errors) {
  if (BoundCounts(counts, files.waiters->recordCount(), files.plus->recordCount())) return;
  errors.attempt([] { throw DosError(dos::Overflow, "damaged counts or capacities in TEMPLU.KLV"); });
  throw ProgramEnd{1};  // a handler that goes on: the run cannot
}

void StoreCounts(RecordFile& parameters, const StatsCounts& counts) {
  namespace R = ParametersRecord;
  // The guard needs a name: a temporary would end with this statement, before the read.
  auto held = parameters.lock(1);
  Record r = parameters.read(1);
  r.setSingle(R::waiterCount, 0, counts.waiterCount);
  r.setSingle(R::pluCount, 0, counts.pluCount);
  parameters.write(1, r);
}

Record readForAdd(RecordFile& f, long n, Record (*fresh)()) {
  // With 10 records in the file, n = 12 gives a fresh record without a read; an all-zero record 7
  // is read and then replaced.
  if (n > f.recordCount()) return fresh();
  Record r = f.read(n);
  takeForAdd(r, false, fresh);
  return r;
}

void takeForAdd(Record& r, bool pastEnd, Record (*fresh)()) {
  const auto& b = r.bytes();
  if (pastEnd || std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0; })) r = fresh();
}

}  // namespace klv
