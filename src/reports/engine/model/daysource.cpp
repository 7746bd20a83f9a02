/*
 * Turns one day source and a choice of cells or records into the day cells and month series of an
 * annual matrix. The constructor does all the file reading: day totals are kept as records and
 * summed when a day is asked for, while the records of an entity file are folded at once into one
 * sum per day slot. After that, addYear walks the days, addDay the twelve months, and read
 * delivers each value through sumCells from whichever store was filled. Every sum passes through
 * add and total, which between them apply the source's precision and rounding.
 */
#include "reports/engine/model/daysource.h"

#include <algorithm>
#include <cmath>
#include <source_location>

#include "shared/rounding.h"
#include "statsdb/dayslot.h"

namespace klv {


// The last return serves only a value outside the enumerators. Names here and lengths in
// dayFileRecordLength must stay paired for each file.
const char* dayFileName(DayFile f) {
  switch (f) {
    case DayFile::Totals: return DayTotalsRecord::kFile;
    case DayFile::Plu: return PluStatsRecord::kFile;
    case DayFile::Waiters: return WaiterCardRecord::kFile;
    case DayFile::Hours: return HourStatsRecord::kFile;
  }
  return DayTotalsRecord::kFile;
}

std::size_t dayFileRecordLength(DayFile f) {
  switch (f) {
    case DayFile::Totals: return DayTotalsRecord::kLength;
    case DayFile::Plu: return PluStatsRecord::kLength;
    case DayFile::Waiters: return WaiterCardRecord::kLength;
    case DayFile::Hours: return HourStatsRecord::kLength;
  }
  return DayTotalsRecord::kLength;
}

// Source, file and error hook are kept by reference, so they must outlive the reader.
DayReader::DayReader(const DaySource& source, DayCells cells, RecordFile& file, ErrorHook& errors)
    : source_(source), cells_(std::move(cells)), file_(file), errors_(errors) {
  if (source_.file == DayFile::Totals) {
    // The year's day records, read at once.
    totals_.resize(static_cast<std::size_t>(kDaySlots));
    file_.readBlock(1, totals_);
    // slotSums_ stays empty for day totals; sumCells must therefore branch on the file before
    // indexing it.
    return;
  }
  slotSums_.assign(static_cast<std::size_t>(source_.value.count()), Sum{});
  std::vector<float> singles(source_.value.type == FieldType::Single ? slotSums_.size() : 0);
  if (source_.extras == DayExtras::PerCountWhereSold) slotCounts_.assign(slotSums_.size(), 0);
  auto addRecord = [this, &singles](const Record& r) {
    // Without PerCountWhereSold slotCounts_ is empty and this loop does nothing.
    for (std::uint32_t i = 0; i < slotCounts_.size(); ++i)
      if (RoundHundredths(cell(r, source_.value, i)) != 0)
        slotCounts_[i] += static_cast<float>(cell(r, source_.divisor, i));
    // Single fields are decoded a whole array at a time; only a non-finite element goes back
    // through cell, which reports it.
    if (!singles.empty()) {
      r.singles(source_.value, singles.data());
      for (std::uint32_t i = 0; i < slotSums_.size(); ++i)
        add(slotSums_[i], std::isfinite(singles[i]) ? singles[i] : cell(r, source_.value, i));  // cell: the error
    } else {
      for (std::uint32_t i = 0; i < slotSums_.size(); ++i) add(slotSums_[i], cell(r, source_.value, i));
    }
  };
  // A record test takes precedence: the records list is then ignored.
  if (cells_.recordTest) {
    // No further than the file holds, whatever the count.
    const long last = std::min(cells_.recordCount, file_.recordCount());
    RecordBlocks blocks(file_, 1, last);
    while (blocks.next())
      for (const Record& r : blocks.records())
        if (cells_.recordTest(r)) addRecord(r);
  } else {
    for (long n : cells_.records) addRecord(file_.read(n));
  }
}

double DayReader::cell(const Record& rec, const Field& f, std::uint32_t i) const {
  double v = 0;
  switch (f.type) {
    case FieldType::Int16: return rec.i16(f, i);
    case FieldType::Single: v = rec.single(f, i); break;
    case FieldType::Double: v = rec.dbl(f, i); break;
    default: return 0;
  }
  if (std::isfinite(v)) return v;
  // A cell that is not a number is a damaged file: the data-error line, never
  // a value in the grid or the export.
  errors_.raise(DosError(dos::IllegalFunctionCall, file_.name() + ": a cell that is not a number",
                         static_cast<int>(std::source_location::current().line())));
  // If the handler returns, the damaged cell adds nothing.
  return 0;
}

// Single sums ignore the rounding setting, here and in total. For doubles, two cells of 0.004 give
// 0 under EachCell but 0.01 under DaySum.
[[gnu::always_inline]] inline void DayReader::add(Sum& s, double c) const {
  if (source_.sum == DaySum::Single) s.single += static_cast<float>(c);
  else s.value += source_.rounding == DayRounding::EachCell ? RoundHundredths(c) : c;
}

double DayReader::total(const Sum& s) const {
  if (source_.sum == DaySum::Single) return s.single;
  return source_.rounding == DayRounding::DaySum ? RoundHundredths(s.value) : s.value;
}

// The day's sum of a field over the chosen cells, in the source's precision
// and rounding; slotIndex is DaySlot - 1 (the element of a year array).
double DayReader::sumCells(const Record& rec, const Field& f, std::uint32_t slotIndex) const {
  // Entity sums are ready by slot, so rec and f are not used.
  if (source_.file != DayFile::Totals) return total(slotSums_[slotIndex]);
  Sum sum;
  // The element count tells a grid from a location vector; for a vector the super-category range
  // has no effect.
  if (f.count() == static_cast<std::uint32_t>(kLocations * kSuperCategories)) {
    for (int l = cells_.firstLocation; l <= cells_.lastLocation; ++l)
      for (int s = cells_.firstSuper; s <= cells_.lastSuper; ++s) add(sum, cell(rec, f, gridCell(l, s)));
  } else {
    for (int l = cells_.firstLocation; l <= cells_.lastLocation; ++l)
      add(sum, cell(rec, f, static_cast<std::uint32_t>(l - 1)));
  }
  return total(sum);
}

DayReader::Day DayReader::read(int month, int day) {
  const DaySlot slot = DaySlot::of(month, day);
  // Stands in for the record of entity sources. TaxAndCourtesy and PerCount read cells from rec,
  // so they need a day totals source.
  static const Record kNone;
  const Record& rec = source_.file == DayFile::Totals ? totals_[static_cast<std::size_t>(slot.value - 1)] : kNone;
  const auto index = static_cast<std::uint32_t>(slot.value - 1);
  Day d;
  d.value = sumCells(rec, source_.value, index);
  switch (source_.extras) {
    case DayExtras::None: break;
    case DayExtras::TaxAndCourtesy:
      for (int l = cells_.firstLocation; l <= cells_.lastLocation; ++l) {
        d.tax += cell(rec, DayTotalsRecord::taxAmount, static_cast<std::uint32_t>(l - 1));
        d.courtesy += cell(rec, DayTotalsRecord::courtesyAmount, static_cast<std::uint32_t>(l - 1));
      }
      break;
    case DayExtras::PerCountWhereSold: d.count = slotCounts_[index]; break;
    case DayExtras::PerCount:
      for (int l = cells_.firstLocation; l <= cells_.lastLocation; ++l)
        d.count += static_cast<float>(cell(rec, source_.divisor, static_cast<std::uint32_t>(l - 1)));
      break;
  }
  return d;
}

// Month series are added to, never reset: adding the same day twice to the same arrays doubles
// them.
void DayReader::addDay(ReportArrays& a, int day) {
  for (int m = 1; m <= 12; ++m) {
    const Day d = read(m, day);
    const std::size_t i = static_cast<std::size_t>(m - 1);
    const bool counted =
        source_.count == DayCount::NonZero ? d.value != 0 : RoundHundredths(d.value) != 0;
    if (counted) a.monthDaysWithSale[i] += 1;
    switch (source_.extras) {
      case DayExtras::PerCount:
      case DayExtras::PerCountWhereSold:
        // An amount of 500 over 4 checks stores 125; with no count the 500 itself is stored. The
        // month keeps amount and count apart, so its average can be weighted, and monthTotal is
        // left alone.
        if (d.value != 0) a.cell(day, m) = d.count != 0 ? d.value / d.count : d.value;
        a.monthAmount[i] += d.value;
        a.monthCount[i] += d.count;
        break;
      case DayExtras::TaxAndCourtesy:
        a.monthTax[i] += d.tax;
        a.monthCourtesy[i] += d.courtesy;
        [[fallthrough]];
      case DayExtras::None:
        if (d.value != 0) a.cell(day, m) = d.value;
        // An uncounted day keeps the cell just stored but stays out of the month total.
        if (!counted) break;
        // Both operands are narrowed so that the running total is rounded to a single at each
        // addition, like the day's sum.
        if (source_.sum == DaySum::Single)
          a.monthTotal[i] = static_cast<float>(a.monthTotal[i]) + static_cast<float>(d.value);
        else
          a.monthTotal[i] += d.value;
        break;
    }
  }
}

// All 31 days are read for every month, short months included.
void DayReader::addYear(ReportArrays& a) {
  for (int d = 1; d <= 31; ++d) {
    a.rowLabels[static_cast<std::size_t>(d - 1)] = DayRowLabel(d);
    addDay(a, d);
  }
}

}  // namespace klv
