// The day sources over one statistics file whose every cell carries its
// field's tag and its element number, so that a day's value names the field
// and the cells it was made of.
#include "reports/engine/model/daysource.h"

#include <gtest/gtest.h>

#include "reports/engine/model/program.h"
#include "statsdb/dayslot.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using test::TestBench;

namespace R = DayTotalsRecord;

// Writes records with predictable cell values, runs a DayReader over them and checks the
// ReportArrays it fills. signatureDay() builds one such day and gridSum() works out the
// whole-number part of what a choice of cells must add up to, so a wrong field, cell range or
// rounding rule gives another number. Two tests read day totals, one record per day slot; the last
// reads an entity file, where each record holds the slots as elements. The arrays are cleared to
// their row count before addYear().
constexpr int kMonth = 2, kDay = 3;

// Cell i of a field tagged t: t x 1000 + i, doubles with 0.004 more (so that
// each rounding rule gives another sum); counts t x 100 + i.
Record signatureDay() {
  Record r(R::kLength);
  struct Tagged {
    Field f;
    int tag;
  } fields[] = {{R::salesAmount, 1},    {R::salesUnits, 2}, {R::courtesyAmount, 3}, {R::taxAmount, 4},
                {R::cancelledAmount, 5}, {R::cancelledUnits, 6}, {R::checks, 7},    {R::notes, 8},
                {R::customers, 9}};
  for (const Tagged& t : fields) {
    // The element size turns the field's byte width into a cell count: 9 locations by 8
    // super-categories of doubles take 576 bytes, and 576 / 8 = 72.
    const std::uint32_t size = t.f.type == FieldType::Double ? 8 : t.f.type == FieldType::Single ? 4 : 2;
    for (std::uint32_t i = 0; i < t.f.width / size; ++i) {
      if (t.f.type == FieldType::Double) r.setDouble(t.f, i, t.tag * 1000 + i + 0.004);
      if (t.f.type == FieldType::Single) r.setSingle(t.f, i, static_cast<float>(t.tag * 1000 + i));
      if (t.f.type == FieldType::Int16) r.setI16(t.f, i, static_cast<std::int16_t>(t.tag * 100 + i));
    }
  }
  return r;
}

// Sum of t x 1000 + gridCell(l, s) over the cells.
double gridSum(int tag, int l1, int l2, int s1, int s2) {
  // The 0.004 of the amount cells is left out; each case adds what its own rounding keeps of it.
  double sum = 0;
  for (int l = l1; l <= l2; ++l)
    for (int s = s1; s <= s2; ++s) sum += tag * 1000 + gridCell(l, s);
  return sum;
}

TEST(DaySources, ValueOfOneDayByFieldCellsAndRounding) {
  using namespace daysource;
  // An end that is not named keeps its default: location4 still covers all eight super-categories,
  // and super3 all nine locations.
  const DayCells all{}, location4{.firstLocation = 4, .lastLocation = 4}, super3{.firstSuper = 3, .lastSuper = 3};
  struct Case {
    const char* name;
    const DaySource& source;
    DayCells cells;
    double cell, tax, courtesy;
  } cases[] = {
      {"amount, each cell rounded", kSalesAmountEachCell, all, gridSum(1, 1, 9, 1, 8), 9 * 4000 + 36 + 0.036,
       9 * 3000 + 36 + 0.036},
      {"amount of a location, day rounded", kSalesAmountDaySum, location4, gridSum(1, 4, 4, 1, 8) + 0.03, 4003.004,
       3003.004},
      {"amount as stored", kSalesAmountAsStored, location4, gridSum(1, 4, 4, 1, 8) + 0.032, 4003.004, 3003.004},
      {"amount of a super-category", kSalesAmountCells, super3, gridSum(1, 1, 9, 3, 3) + 0.04, 0, 0},
      {"cancelled amount", kCancelledAmountCells, super3, gridSum(5, 1, 9, 3, 3) + 0.036, 0, 0},
      {"units", kSalesUnits, location4, gridSum(2, 4, 4, 1, 8), 0, 0},
      {"cancelled units", kCancelledUnits, all, gridSum(6, 1, 9, 1, 8), 0, 0},
      {"checks", kChecks, location4, 703, 0, 0},
      {"notes", kNotes, all, 9 * 800 + 36, 0, 0},
      {"customers", kCustomers, location4, 903, 0, 0},
      {"amount per customer", kAmountPerCustomer, location4, (gridSum(1, 4, 4, 1, 8) + 0.03) / 903, 0, 0},
      {"amount per check", kAmountPerCheck, all, (gridSum(1, 1, 9, 1, 8) + 0.29) / (9 * 700 + 36), 0, 0},
  };
  // The fractions tell the amount rules apart. Location 4 has 8 x 0.004 = 0.032: the rounded day
  // keeps 0.03, the stored one 0.032, and rounding each cell first leaves nothing. Super-category
  // 3 has nine cells, 0.036, which rounds to 0.04.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBench bench;
    auto file = bench.ctx().files.openRecords(R::kFile, R::kLength);
    file->write(DaySlot::of(kMonth, kDay).value, signatureDay());
    ReportArrays a;
    a.clear(41);
    DayReader(c.source, c.cells, *file, bench.ctx().errors).addYear(a);
    EXPECT_NEAR(a.cell(kDay, kMonth), c.cell, 1e-9);
    EXPECT_EQ(a.monthDaysWithSale[kMonth - 1], 1);
    EXPECT_EQ(a.cell(kDay + 1, kMonth), 0);
    EXPECT_EQ(a.cell(kDay, kMonth + 1), 0);
    EXPECT_NEAR(a.monthTax[kMonth - 1], c.tax, 1e-9);
    EXPECT_NEAR(a.monthCourtesy[kMonth - 1], c.courtesy, 1e-9);
    // Quotients cannot be added over days, so these sources keep amount and count apart and leave
    // monthTotal at 0. With one day in the month, amount / count is that day's own value.
    if (c.source.extras == DayExtras::PerCount) {
      EXPECT_EQ(a.monthTotal[kMonth - 1], 0);
      EXPECT_NEAR(a.monthAmount[kMonth - 1] / a.monthCount[kMonth - 1], c.cell, 1e-9);
    } else {
      EXPECT_NEAR(a.monthTotal[kMonth - 1], c.cell, 1e-9);
    }
    EXPECT_EQ(a.rowLabels[30], " 31");
  }
}

// Single sums are rounded to a single at every addition, as the units reports
// add: 2^24 + 1 is lost.
TEST(DaySources, SingleSumsRoundEachAddition) {
  TestBench bench;
  auto file = bench.ctx().files.openRecords(R::kFile, R::kLength);
  Record r(R::kLength);
  // Singles are 2 apart from here on, so adding 1 is a tie that falls back to the even 16777216; a
  // sum held in a double would show 16777217.
  r.setSingle(R::salesUnits, gridCell(1, 1), 16777216.0f);
  r.setSingle(R::salesUnits, gridCell(1, 2), 1.0f);
  file->write(DaySlot::of(1, 1).value, r);
  ReportArrays a;
  a.clear(35);
  DayReader(daysource::kSalesUnits, DayCells{}, *file, bench.ctx().errors).addYear(a);
  EXPECT_EQ(a.cell(1, 1), 16777216.0);
}

// An entity file: the year arrays of the chosen records, element DaySlot - 1.
TEST(DaySources, YearArraysOfTheChosenRecords) {
  TestBench bench;
  auto file = bench.ctx().files.openRecords(PluStatsRecord::kFile, PluStatsRecord::kLength);
  const std::uint32_t slot = static_cast<std::uint32_t>(DaySlot::of(kMonth, kDay).value - 1);
  for (int n = 1; n <= 4; ++n) {
    Record r(PluStatsRecord::kLength);
    r.setSingle(PluStatsRecord::salesUnits, slot, static_cast<float>(n * 10));
    r.setSingle(PluStatsRecord::salesUnits, slot + 1, 1.0f);
    // The 99 must not appear in the result: it lies in a field the source does not name.
    r.setSingle(PluStatsRecord::salesAmount, slot, 99.0f);
    file->write(n, r);
  }
  const DaySource units{.file = DayFile::Plu, .value = PluStatsRecord::salesUnits, .sum = DaySum::Single};
  ReportArrays a;
  a.clear(35);
  // The two numbers are a list, not a range: 20 + 40 = 60, where records 2 to 4 would give 90. The
  // next day gets 1 + 1 = 2, which makes the month 62.
  DayReader(units, DayCells{.records = {2, 4}}, *file, bench.ctx().errors).addYear(a);
  EXPECT_EQ(a.cell(kDay, kMonth), 60);
  EXPECT_EQ(a.cell(kDay + 1, kMonth), 2);
  EXPECT_EQ(a.monthTotal[kMonth - 1], 62);
  EXPECT_EQ(a.monthDaysWithSale[kMonth - 1], 2);
}

}  // namespace
}  // namespace klv
