#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "platform/basic.h"
#include "statsdb/dayslot.h"
#include "statsdb/posfiles.h"
#include "statsdb/progressfigure.h"
#include "statsdb/records.h"

namespace klv {
namespace {

// Each layout's fields, in order, must cover the record exactly.
void expectTiles(std::size_t length, const std::vector<Field>& fields) {
  // The running end of one field must be the start of the next, so a gap and an overlap both fail.
  // Taking up the actual end after a mismatch keeps one misplaced field from failing those after
  // it. Offsets count from 0, the message from 1.
  std::uint32_t at = 0;
  for (const Field& f : fields) {
    EXPECT_EQ(f.offset, at) << "field at position " << f.offset + 1;
    at = f.end();
  }
  EXPECT_EQ(at, length);
}

TEST(StatsRecords, LayoutsCoverTheirRecordLengths) {
  {
    namespace D = DayTotalsRecord;
    EXPECT_EQ(D::kLength, 2048u);
    expectTiles(D::kLength, {D::status, D::salesAmount, D::salesUnits, D::courtesyAmount, D::taxAmount,
                             D::cancelledAmount, D::cancelledUnits, D::checks, D::notes, D::customers, D::filler});
  }
  {
    namespace W = WaiterCardRecord;
    EXPECT_EQ(W::kLength, 7552u);
    expectTiles(W::kLength, {W::status, W::waiterNumber, W::name, W::shortName, W::checkCode, W::salesAmount,
                             W::salesUnits, W::customers, W::checks, W::waiterGroup, W::cancelledAmount,
                             W::cancelledUnits, W::filler});
  }
  {
    namespace P = PluStatsRecord;
    EXPECT_EQ(P::kLength, 6016u);
    expectTiles(P::kLength, {P::status, P::pluCode, P::name, P::shortName, P::salesAmount, P::salesUnits,
                             P::reserved, P::cancelledAmount, P::cancelledUnits, P::filler});
  }
  {
    namespace H = HourStatsRecord;
    EXPECT_EQ(H::kLength, 8192u);
    expectTiles(H::kLength, {H::reserved, H::salesAmount, H::salesUnits, H::cancelledAmount, H::cancelledUnits,
                             H::customers, H::checks, H::notes, H::filler});
  }
  {
    namespace H = HourDayRecord;
    EXPECT_EQ(H::kLength, 128u);
    expectTiles(H::kLength, {H::amountByLocation, H::unitsByLocation, H::amountBySuperCategory,
                             H::unitsBySuperCategory, H::filler});
  }
}

// Bytes of a value as the files hold them (little-endian).
std::vector<std::uint8_t> bytesAt(const Record& r, std::uint32_t pos1, std::uint32_t n) {
  // pos1 counts from 1, and the range must lie within the record, as nothing checks it.
  return {r.bytes().begin() + (pos1 - 1), r.bytes().begin() + (pos1 - 1 + n)};
}
using B = std::vector<std::uint8_t>;

TEST(StatsRecords, ByteImageOfCellsAtTheirPositions) {
  // 5 March = slot 67: single cell at (3-1)*124 + (5-1)*4 + 1 = 265, int cell at 2*62 + 4*2 + 1 = 133.
  DaySlot slot = DaySlot::of(3, 5);
  EXPECT_EQ(slot.value, 67);
  {
    namespace W = WaiterCardRecord;
    Record r = newWaiterCard();
    r.set(W::waiterNumber, "0042");
    r.setSingle(W::salesAmount, slot.cell(), 2.5f);    // 0x40200000
    r.setI16(W::checks, slot.cell(), 258);             // 0x0102
    r.setSingle(W::cancelledUnits, slot.cell(), -1.0f);  // 0xBF800000
    r.setI16(W::waiterGroup, 0, 7);
    // Position 1 is the status byte, the number takes 2 to 5, and the blank at 6 is the start of
    // the still empty name.
    EXPECT_EQ(bytesAt(r, 1, 6), (B{0, '0', '0', '4', '2', ' '}));
    // The field starts at 39 and slot 67 lies 66 singles further: 66 x 4 = 264. In the integer
    // field below the same slot lies 66 x 2 = 132 bytes in.
    EXPECT_EQ(bytesAt(r, 39 + 264, 4), (B{0, 0, 0x20, 0x40}));
    EXPECT_EQ(bytesAt(r, 3759 + 132, 2), (B{0x02, 0x01}));
    EXPECT_EQ(bytesAt(r, 5993 + 264, 4), (B{0, 0, 0x80, 0xBF}));
    EXPECT_EQ(bytesAt(r, 4503, 2), (B{7, 0}));
    EXPECT_EQ(bytesAt(r, 7481, 1), (B{' '}));
  }
  {
    namespace D = DayTotalsRecord;
    Record r(D::kLength);
    // Location 2, super-category 3: grid cell at (2-1)*64 + (3-1)*8 + 1 = 81 of the field.
    r.setDouble(D::salesAmount, gridCell(2, 3), 1.0);  // 0x3FF0000000000000
    // The same grid cell serves fields of different widths: it is the eleventh cell, so 10 x 8 =
    // 80 bytes into the doubles and 10 x 4 = 40 into the singles.
    r.setSingle(D::cancelledUnits, gridCell(2, 3), 1.0f);
    r.setI16(D::customers, 8, -1);  // location 9
    EXPECT_EQ(bytesAt(r, 2 + 80, 8), (B{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(bytesAt(r, 1586 + 40, 4), (B{0, 0, 0x80, 0x3F}));
    EXPECT_EQ(bytesAt(r, 1910 + 16, 2), (B{0xFF, 0xFF}));
  }
  {
    namespace P = PluStatsRecord;
    Record r = newPluRecord();
    r.setSingle(P::cancelledAmount, slot.cell(), 2.5f);
    EXPECT_EQ(bytesAt(r, 3017 + 264, 4), (B{0, 0, 0x20, 0x40}));
    EXPECT_EQ(bytesAt(r, 3015, 2), (B{0, 0}));
    EXPECT_EQ(bytesAt(r, 2, 37), B(37, ' '));
  }
  {
    namespace H = HourStatsRecord;
    Record r(H::kLength);
    r.setI16(H::notes, slot.cell(), 3);
    r.setSingle(H::salesUnits, slot.cell(), 2.5f);
    EXPECT_EQ(bytesAt(r, 7442 + 132, 2), (B{3, 0}));
    EXPECT_EQ(bytesAt(r, 1490 + 264, 4), (B{0, 0, 0x20, 0x40}));
  }
  {
    namespace H = HourDayRecord;
    Record r = clearedHourDayRecord();
    EXPECT_EQ(bytesAt(r, 1, 102), B(102, 0));
    // Index 7 is the last of eight integers: 87 + 14 = 101, so it ends at 102, just before the
    // filler. An index one too high would write into the filler.
    r.setI16(H::unitsBySuperCategory, 7, 5);
    r.setSingle(H::amountBySuperCategory, 0, 2.5f);
    EXPECT_EQ(bytesAt(r, 87 + 14, 2), (B{5, 0}));
    EXPECT_EQ(bytesAt(r, 55, 4), (B{0, 0, 0x20, 0x40}));
    EXPECT_EQ(bytesAt(r, 103, 26), B(26, ' '));
  }
}

// Every month takes 31 slots, whatever its real length: slot = (month - 1) x 31 + day. So 30
// February has a slot of its own, 31 + 30 = 61, and the year ends at 12 x 31 = 372.
TEST(DaySlotArithmetic, SlotsAndBack) {
  struct Case {
    int month, day, slot;
  } cases[] = {{1, 1, 1}, {1, 31, 31}, {2, 1, 32}, {2, 30, 61}, {12, 31, 372}, {3, 5, 67}, {12, 1, 342}};
  for (auto c : cases) {
    DaySlot s = DaySlot::of(c.month, c.day);
    EXPECT_EQ(s.value, c.slot);
    EXPECT_EQ(s.month(), c.month) << c.slot;
    EXPECT_EQ(s.day(), c.day) << c.slot;
  }
  EXPECT_EQ(DaySlot::fromMmdd("0230").value, 61);
  EXPECT_EQ(hourDayRecordNumber(1, DaySlot{1}), 1);
  // The last hour of the last slot is the last record: 24 x 372 = 8928.
  EXPECT_EQ(hourDayRecordNumber(24, DaySlot{372}), 8928);
}

}  // namespace
}  // namespace klv

namespace klv {
namespace {

// A POS column reads exactly as VAL reads it, whatever its characters: plain
// digits (taken without the general parser) and every other form.
TEST(PosColumns, ValuesAreBitForBitThoseOfVal) {
  const Field column = ItemLineRecord::amount;
  std::vector<std::string> texts = {"12.50", "   -3.25", "+7", "0.1", ".5", "5.", "-0", "00012", "1 2", "- 5",
                                    "1e3", "&H10", ".", "-", "", "99999999.9999999", "12.5X", "0.333333333333333"};
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  const std::string alphabet = "  0123456789.-+E";
  for (int i = 0; i < 20000; ++i) {
    std::string t(column.width, ' ');
    for (char& c : t) c = alphabet[rng() % alphabet.size()];
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    // Both readings start from the same stored column, so any padding or cutting done by set
    // affects them alike.
    Record line(PosDayFile::kLength, ' ');
    line.set(column, t);
    const double got = columnValue(line, column), want = val(line.get(column));
    // Comparing bytes is stricter than ==, which would take -0 and 0 as equal.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << '"' << t << "\" " << got << " " << want;
  }
}

// The progress figure counted up line by line is the number right-aligned in
// six places, through every carry and past six digits; a number that is not
// the next one (a jump, a step back, 0) is formatted anew.
TEST(ProgressFigure, CountedUpAsFormattedAnew) {
  auto formatted = [](long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6ld", n);
    return std::string(buf);
  };
  ProgressFigure figure;
  for (long n = 2; n <= 1'100'000; ++n)
    if (figure.of(n) != formatted(n)) FAIL() << "counting up to " << n << ": \"" << figure.of(n) << '"';
  for (long n : {7L, 8L, 0L, 1L, 999'999L, 1'000'000L, 42L, 43L, 12'345'678L})
    EXPECT_EQ(figure.of(n), formatted(n)) << n;
}

}  // namespace
}  // namespace klv
