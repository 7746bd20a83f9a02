#pragma once
// Day sources: where the day values of an annual analysis come from. A day
// source names the statistics file, the field read, the precision of the
// day's sum, its rounding and what else a day adds to the month series; the
// entity axis of the report chooses the cells or records (DayCells). One
// routine fills the day cells, the days with a sale and the month totals from
// any source.
//
// The files: VTATOT.KLV holds one record per day slot, its fields grids of
// location x super-category (72 cells) or location vectors (9 cells).
// VTAPLU.KLV, VTAXME.KLV and VTAHOR.KLV hold one record per PLU, waiter card
// or hour whose fields are year arrays (element DaySlot - 1); a report adds
// the year arrays of the records its selection names.
#include <functional>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/record.h"
#include "reports/engine/model/arrays.h"
#include "statsdb/records.h"

namespace klv {

enum class DayFile { Totals, Plu, Waiters, Hours };

// Precision of the day's sum: doubles, or singles (each addition rounded to a
// single, as the units and counts reports add; 16-bit cells are counts).
enum class DaySum { Double, Single };

// Rounding of the day's amount to hundredths.
enum class DayRounding {
  EachCell,  // every cell before it is added (the whole restaurant)
  DaySum,    // the day's sum once
  None,
};

// What a day adds besides its value.
enum class DayExtras {
  None,
  TaxAndCourtesy,  // the VAT and courtesies of the chosen locations (41-row amount analysis)
  PerCount,        // the value is the amount per count of `divisor`; month amount and count
  // As PerCount over the records of an entity file, a record whose amount
  // cell rounds to 0 adding no count to that day.
  PerCountWhereSold,
};

// Which days count as days with a sale (and add to the month's total): those
// whose value is not 0, or those whose value rounded to hundredths is not 0
// (a day whose summed cells round to 0 keeps its cell but is not counted).
enum class DayCount { NonZero, RoundedNonZero };

struct DaySource {
  DayFile file = DayFile::Totals;
  Field value{};  // the field whose cells are added
  DaySum sum = DaySum::Double;
  DayRounding rounding = DayRounding::None;
  DayExtras extras = DayExtras::None;
  Field divisor{};  // PerCount: the count field (a location vector)
  DayCount count = DayCount::NonZero;
};

// The cells of a VTATOT.KLV field that a report adds, or the records of an
// entity file whose year arrays it adds.
struct DayCells {
  int firstLocation = 1, lastLocation = kLocations;
  int firstSuper = 1, lastSuper = kSuperCategories;
  std::vector<long> records = {};  // entity files: record numbers, in order
  // Entity files, in place of `records`: every record 1 to recordCount that
  // passes the test, in order.
  std::function<bool(const Record&)> recordTest = {};
  long recordCount = 0;
};

// The day sources of the reports.
namespace daysource {
namespace R = DayTotalsRecord;
// The sales amount with VAT and courtesies (41 rows): each cell rounded, the
// day's sum rounded, or as stored.
inline constexpr DaySource kSalesAmountEachCell{.value = R::salesAmount, .rounding = DayRounding::EachCell,
                                                .extras = DayExtras::TaxAndCourtesy};
inline constexpr DaySource kSalesAmountDaySum{.value = R::salesAmount, .rounding = DayRounding::DaySum,
                                              .extras = DayExtras::TaxAndCourtesy};
inline constexpr DaySource kSalesAmountAsStored{.value = R::salesAmount, .extras = DayExtras::TaxAndCourtesy};
// One amount grid alone, its day's sum rounded once or as stored.
inline constexpr DaySource kSalesAmountCells{.value = R::salesAmount, .rounding = DayRounding::DaySum};
inline constexpr DaySource kCancelledAmountCells{.value = R::cancelledAmount};
// Units and counts in single precision.
inline constexpr DaySource kSalesUnits{.value = R::salesUnits, .sum = DaySum::Single};
inline constexpr DaySource kCancelledUnits{.value = R::cancelledUnits, .sum = DaySum::Single};
inline constexpr DaySource kChecks{.value = R::checks, .sum = DaySum::Single};
inline constexpr DaySource kNotes{.value = R::notes, .sum = DaySum::Single};
inline constexpr DaySource kCustomers{.value = R::customers, .sum = DaySum::Single};
// The day's amount, rounded once, per customer or per check.
inline constexpr DaySource kAmountPerCustomer{.value = R::salesAmount, .rounding = DayRounding::DaySum,
                                              .extras = DayExtras::PerCount, .divisor = R::customers};
inline constexpr DaySource kAmountPerCheck{.value = R::salesAmount, .rounding = DayRounding::DaySum,
                                           .extras = DayExtras::PerCount, .divisor = R::checks};
// The year arrays of the PLU records (single cells), each PLU's day value
// rounded to hundredths before it is added; the amounts of the category
// reports count every day whose sum is not 0, their units and the
// cancellations only days whose sum rounds to a value.
namespace P = PluStatsRecord;
inline constexpr DaySource kPluSalesAmount{.file = DayFile::Plu, .value = P::salesAmount,
                                           .rounding = DayRounding::EachCell};
inline constexpr DaySource kPluSalesUnits{.file = DayFile::Plu, .value = P::salesUnits,
                                          .rounding = DayRounding::EachCell};
inline constexpr DaySource kPluCancelledAmount{.file = DayFile::Plu, .value = P::cancelledAmount,
                                               .rounding = DayRounding::EachCell};
inline constexpr DaySource kPluCancelledUnits{.file = DayFile::Plu, .value = P::cancelledUnits,
                                              .rounding = DayRounding::EachCell};
inline constexpr DaySource kPluSalesUnitsRoundedDays{.file = DayFile::Plu, .value = P::salesUnits,
                                                     .rounding = DayRounding::EachCell,
                                                     .count = DayCount::RoundedNonZero};
inline constexpr DaySource kPluCancelledAmountRoundedDays{.file = DayFile::Plu, .value = P::cancelledAmount,
                                                          .rounding = DayRounding::EachCell,
                                                          .count = DayCount::RoundedNonZero};
inline constexpr DaySource kPluCancelledUnitsRoundedDays{.file = DayFile::Plu, .value = P::cancelledUnits,
                                                         .rounding = DayRounding::EachCell,
                                                         .count = DayCount::RoundedNonZero};
// The sales amount of the PLUs as stored (the older super-category build).
inline constexpr DaySource kPluSalesAmountAsStored{.file = DayFile::Plu, .value = P::salesAmount};
// The year arrays of the hour records: every hour's cell rounded to
// hundredths before it is added; a day counts once, when its sum over the
// hours is not 0.
namespace H = HourStatsRecord;
inline constexpr DaySource kHourSalesAmount{.file = DayFile::Hours, .value = H::salesAmount,
                                            .rounding = DayRounding::EachCell};
inline constexpr DaySource kHourSalesUnits{.file = DayFile::Hours, .value = H::salesUnits,
                                           .rounding = DayRounding::EachCell};
inline constexpr DaySource kHourChecks{.file = DayFile::Hours, .value = H::checks, .rounding = DayRounding::EachCell};
inline constexpr DaySource kHourNotes{.file = DayFile::Hours, .value = H::notes, .rounding = DayRounding::EachCell};
// The amount per customer or per check of the hours of a day: amount and
// count summed over the hours with a sale before dividing.
inline constexpr DaySource kHourAmountPerCustomer{.file = DayFile::Hours, .value = H::salesAmount,
                                                  .rounding = DayRounding::EachCell,
                                                  .extras = DayExtras::PerCountWhereSold, .divisor = H::customers};
inline constexpr DaySource kHourAmountPerCheck{.file = DayFile::Hours, .value = H::salesAmount,
                                               .rounding = DayRounding::EachCell,
                                               .extras = DayExtras::PerCountWhereSold, .divisor = H::checks};
// The cancellations of an hour as stored.
inline constexpr DaySource kHourCancelledAmount{.file = DayFile::Hours, .value = H::cancelledAmount};
inline constexpr DaySource kHourCancelledUnits{.file = DayFile::Hours, .value = H::cancelledUnits};
inline constexpr DaySource kHourCustomers{.file = DayFile::Hours, .value = H::customers,
                                          .rounding = DayRounding::EachCell};
}  // namespace daysource

// The file name and record length of a day file.
const char* dayFileName(DayFile f);
std::size_t dayFileRecordLength(DayFile f);

// Reads the day values of one source over the chosen cells. An entity file's
// records are read once, when the reader is made. A cell that is not a finite
// number goes to the error handler as a damaged file.
class DayReader {
 public:
  DayReader(const DaySource& source, DayCells cells, RecordFile& file, ErrorHook& errors);

  // Day `day` (1 to 31) of every month into the arrays: the day's cell when
  // its value is not 0, the days with a sale and the month series.
  void addDay(ReportArrays& a, int day);
  // Days 1 to 31, their row labels included.
  void addYear(ReportArrays& a);

 private:
  struct Day {
    double value = 0, tax = 0, courtesy = 0;
    float count = 0;
  };
  // A day's sum in the source's precision.
  struct Sum {
    double value = 0;
    float single = 0;
  };
  Day read(int month, int day);
  double cell(const Record& rec, const Field& f, std::uint32_t i) const;
  void add(Sum& s, double cell) const;
  double total(const Sum& s) const;
  double sumCells(const Record& rec, const Field& f, std::uint32_t slotIndex) const;

  const DaySource& source_;
  DayCells cells_;
  RecordFile& file_;
  ErrorHook& errors_;
  std::vector<Record> totals_;  // the day totals file: its records 1 to 372
  // Entity files: the sums of the chosen records' year arrays by day slot,
  // added record by record as the records are read.
  std::vector<Sum> slotSums_;
  // PerCountWhereSold: the counts of the records whose amount cell rounds to a value, by day slot.
  std::vector<float> slotCounts_;
};

}  // namespace klv
