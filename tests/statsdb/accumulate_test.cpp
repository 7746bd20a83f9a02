#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "daydata/posbuilder.h"
#include "platform/basic.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using fixture::CheckHeader;
using fixture::DayFileBuilder;
using fixture::ItemLine;
using test::TestBench;
namespace D = DayTotalsRecord;
namespace W = WaiterCardRecord;
namespace P = PluStatsRecord;
namespace H = HourStatsRecord;
namespace HD = HourDayRecord;

// Pads with blanks to the width of a record field for comparison. The text must not be longer than
// n, because the unsigned difference would wrap to a huge length.
std::string pad(std::string_view s, std::size_t n) { return std::string(s) + std::string(n - s.size(), ' '); }

// One test's data directory with shortcuts to fill it, run the accumulation and read the results.
// Each test or block makes its own, so no files carry over.
struct Day {
  TestBench b;
  // Writes the parameters record with room for the given number of waiter cards and PLU records. A
  // run needs it: it takes the capacities from there and stores the counts there.
  void install(float waiterCap = 10, float pluCap = 10) {
    fixture::writeRecord(b.data("TEMPLU.KLV"), 1, fixture::parametersRecord("CASA", "12345", waiterCap, pluCap));
  }
  void names() {
    fixture::PosMasterBuilder()
        .employee(1, "0001", "ANA LOPEZ", "ANA")
        .employee(2, "0002", "BETO EN PAR", "BETO")  // even record: never read
        .write(b.data("POS-B"));
    fixture::PluExportBuilder().add("1", "ENTRADAS", "ENTRADAS").add("11001", "SOPA DEL DIA", "SOPA").write(b.data("ASC-B"));
  }
  void filter(std::string_view yy) { fixture::writeRecord(b.data("VALANO.KLV"), 1, [&] {
      Record r(2, ' ');
      r.set(YearFilterRecord::filterYear, yy);
      return r;
    }()); }
  // Goes through SalesInterface, so date choice, year filter and messages are covered too. The
  // files are closed before it returns, since the tests read the results straight from disk.
  int run(AccumulateConfig cfg = {}) {
    return b.run([&](ProgramContext& ctx) {
      SalesInterfaceConfig c;
      c.accumulate = std::move(cfg);
      SalesInterface(ctx, c).Run();
      ctx.files.closeAll();
      return 0;
    });
  }
  Record rec(const char* file, long n, std::size_t len) { return fixture::readRecord(b.data(file), n, len); }
  float count(const Field& f) { return rec("TEMPLU.KLV", 1, 512).single(f); }
  // Takes the bytes of the five statistics files and the parameters, so that two runs can be
  // compared whole, including fields no test names.
  std::map<std::string, std::string> files() {
    std::map<std::string, std::string> m;
    for (auto f : {"VTATOT.KLV", "VTAXME.KLV", "VTAPLU.KLV", "VTAHOR.KLV", "VTAHO2.KLV", "TEMPLU.KLV"})
      m[f] = fixture::readBytes(b.data(f));
    return m;
  }
};

// The day of 5 March 2026 (slot 67) walking the edge cases of the line steps.
DayFileBuilder edgeDay(std::string_view saleDate = "030526") {
  DayFileBuilder d(saleDate, "030526");
  // Customers "0" count as 1, and location "0" counts as location 1, so the tax of 16 lands at
  // index 0.
  d.check({.hour = "13", .waiter = "0001", .shortName = "ANA", .customers = "0", .notes = "2",
           .checkValue = "100.00", .taxAmount = "16.00", .checkCode = "X", .location = "0"});
  // A blank location is also location 1, and the first digit of the code gives super-category 1:
  // the 50 goes to grid cell (1, 1).
  d.item({.hour = "13", .waiter = "0001", .plu = "11001", .itemText = "SOPA", .quantity = "2", .amount = "50",
          .shortNameMark = "1", .location = " "});
  // A lower-case v voids the line just as V does. The 25 goes to the cancelled amounts of location
  // 2 and to no sales figure.
  d.item({.hour = "13", .waiter = "0001", .plu = "11001", .itemText = "SOPITA", .quantity = "1", .amount = "25",
          .voidMark = "v", .location = "2"});
  // A code beginning 94 is a courtesy: 5 is added for location 3 and nothing to sales. The voided
  // one after it adds to neither courtesies nor cancellations.
  d.item({.hour = "13", .waiter = "0002", .plu = "94001", .quantity = "1", .amount = "5", .location = "3"});
  d.item({.hour = "13", .waiter = "0002", .plu = "94002", .quantity = "1", .amount = "7", .voidMark = "V",
          .location = "3"});
  // A 95 line adds no amount, yet its waiter still gets a card, which makes 0003 the third one.
  d.item({.hour = "13", .waiter = "0003", .plu = "95000", .quantity = "1", .amount = "9", .location = "4"});
  // A check of value 0 is passed over entirely: its tax of 3 is not added and waiter 0004 gets no
  // card.
  d.check({.hour = "14", .waiter = "0004", .checkValue = "0", .taxAmount = "3"});
  // Hour "00" is stored as hour 24. The letter in the code gives super-category 1 and location X
  // gives location 1. The quantity of 40000 fits a single but not a 16-bit cell.
  d.item({.hour = "00", .waiter = "0002", .plu = "A2001", .itemText = "CAFE", .quantity = "40000", .amount = "1.5",
          .location = "X"});
  d.check({.hour = "00", .waiter = "0002", .shortName = "BETO", .customers = "3", .notes = " ", .checkValue = "10",
           .taxAmount = "1", .checkCode = "Y", .location = "2"});
  // A line of another digit type is skipped and reading goes on, whereas the letter type X further
  // down ends the reading. The 1000 after it must therefore show up nowhere.
  d.add(fixture::otherLine('5'));
  d.item({.hour = "13", .waiter = "0001", .plu = "20001", .itemText = "POSTRE", .quantity = "1", .amount = "3",
          .location = "9"});
  d.add(fixture::otherLine('X'));
  d.item({.hour = "13", .waiter = "0001", .plu = "11001", .quantity = "1", .amount = "1000"});
  return d;
}

TEST(Accumulation, EdgeDayFieldByField) {
  Day t;
  t.install();
  t.names();
  edgeDay().write(t.b.data("ORDER1.QUE"));
  EXPECT_EQ(t.run(), 0);
  // The slot has two uses: 67, from (3 - 1) * 31 + 5, is the record number in the day totals, and
  // its cell is the index into the per-day arrays of cards, PLU records and hours.
  const std::uint32_t c = DaySlot::of(3, 5).cell();

  Record tot = t.rec("VTATOT.KLV", 67, D::kLength);
  EXPECT_EQ(tot.byte(0), 0);
  EXPECT_EQ(tot.dbl(D::salesAmount, gridCell(1, 1)), 51.5);  // 50 + 1.5 (letter super-category, location X)
  EXPECT_EQ(tot.single(D::salesUnits, gridCell(1, 1)), 40002.0f);
  EXPECT_EQ(tot.dbl(D::salesAmount, gridCell(9, 2)), 3.0);
  EXPECT_EQ(tot.dbl(D::cancelledAmount, gridCell(2, 1)), 25.0);
  EXPECT_EQ(tot.single(D::cancelledUnits, gridCell(2, 1)), 1.0f);
  EXPECT_EQ(tot.dbl(D::cancelledAmount, gridCell(3, 9 - 1)), 0.0);  // voided 94: nowhere
  EXPECT_EQ(tot.dbl(D::courtesyAmount, 2), 5.0);
  EXPECT_EQ(tot.dbl(D::salesAmount, gridCell(4, 1)), 0.0);  // a 95 line adds nothing
  EXPECT_EQ(tot.dbl(D::taxAmount, 0), 16.0);
  EXPECT_EQ(tot.dbl(D::taxAmount, 1), 1.0);
  // The remaining elements are zero, so the loop also proves that locations 3 to 9 got no check.
  // The first customer count is the "0" that became 1.
  std::int16_t checks[9] = {1, 1}, notes[9] = {2, 0}, customers[9] = {1, 3};
  for (std::uint32_t l = 0; l < 9; ++l) {
    EXPECT_EQ(tot.i16(D::checks, l), checks[l]) << l;
    EXPECT_EQ(tot.i16(D::notes, l), notes[l]) << l;
    EXPECT_EQ(tot.i16(D::customers, l), customers[l]) << l;
  }
  double sum = 0;
  // Adding up all 72 cells, 9 locations by 8 super-categories, catches an amount that landed in a
  // wrong cell, which the single checks could miss. Reading past the letter line would raise the
  // 79.5 by 1000.
  for (std::uint32_t i = 0; i < 72; ++i) sum += tot.dbl(D::salesAmount, i) + tot.dbl(D::cancelledAmount, i);
  EXPECT_EQ(sum, 51.5 + 3 + 25);  // the lines after the letter line are not read

  EXPECT_EQ(t.count(ParametersRecord::waiterCount), 3.0f);  // no card for the check of value 0
  EXPECT_EQ(t.count(ParametersRecord::pluCount), 3.0f);     // none for codes beginning 9
  Record w1 = t.rec("VTAXME.KLV", 1, W::kLength), w2 = t.rec("VTAXME.KLV", 2, W::kLength),
         w3 = t.rec("VTAXME.KLV", 3, W::kLength);
  EXPECT_EQ(w1.get(W::waiterNumber), "0001");
  EXPECT_EQ(w1.get(W::name), pad("ANA LOPEZ", 24));
  EXPECT_EQ(w1.get(W::shortName), "ANA     ");
  EXPECT_EQ(w1.get(W::checkCode), "X");
  // Waiter 0001 sold 50 in location 1 and 3 in location 9. A card keeps no locations, so both meet
  // in one cell.
  EXPECT_EQ(w1.single(W::salesAmount, c), 53.0f);
  EXPECT_EQ(w1.single(W::salesUnits, c), 3.0f);
  EXPECT_EQ(w1.single(W::cancelledAmount, c), 25.0f);
  EXPECT_EQ(w1.single(W::cancelledUnits, c), 1.0f);
  EXPECT_EQ(w1.i16(W::checks, c), 1);
  EXPECT_EQ(w1.i16(W::customers, c), 1);
  EXPECT_EQ(w2.get(W::waiterNumber), "0002");
  EXPECT_EQ(w2.get(W::name), pad("BETO", 24));  // POS-B holds 0002 in an even record
  EXPECT_EQ(w2.single(W::salesAmount, c), 1.5f);
  EXPECT_EQ(w2.single(W::salesUnits, c), 40000.0f);
  EXPECT_EQ(w2.single(W::cancelledAmount, c), 0.0f);
  EXPECT_EQ(w2.i16(W::customers, c), 3);
  EXPECT_EQ(w3.get(W::waiterNumber), "0003");
  // This waiter has a 95 line but no check, and the name is filled in when a check is handled, so
  // it stays blank.
  EXPECT_EQ(w3.get(W::name), std::string(24, ' '));
  EXPECT_EQ(w3.single(W::salesAmount, c), 0.0f);

  Record p1 = t.rec("VTAPLU.KLV", 1, P::kLength), p2 = t.rec("VTAPLU.KLV", 2, P::kLength),
         p3 = t.rec("VTAPLU.KLV", 3, P::kLength);
  EXPECT_EQ(p1.get(P::pluCode), "11001");
  EXPECT_EQ(p1.get(P::name), pad("SOPA DEL DIA", 24));
  EXPECT_EQ(p1.get(P::shortName), "SOPA    ");  // the voided line has no short-name mark
  EXPECT_EQ(p1.single(P::salesAmount, c), 50.0f);
  EXPECT_EQ(p1.single(P::cancelledAmount, c), 25.0f);
  EXPECT_EQ(p1.single(P::cancelledUnits, c), 1.0f);
  EXPECT_EQ(p2.get(P::pluCode), "A2001");
  EXPECT_EQ(p2.get(P::name), pad("CAFE", 24));
  EXPECT_EQ(p2.single(P::salesUnits, c), 40000.0f);
  // The PLU export has no 20001, so the text of the item line becomes the name.
  EXPECT_EQ(p3.get(P::name), pad("POSTRE", 24));

  Record h13 = t.rec("VTAHOR.KLV", 13, H::kLength), h24 = t.rec("VTAHOR.KLV", 24, H::kLength);
  EXPECT_EQ(h13.single(H::salesAmount, c), 53.0f);
  EXPECT_EQ(h13.single(H::cancelledAmount, c), 25.0f);
  EXPECT_EQ(h13.i16(H::checks, c), 1);
  EXPECT_EQ(h13.i16(H::customers, c), 1);
  EXPECT_EQ(h13.i16(H::notes, c), 2);
  EXPECT_EQ(h24.single(H::salesAmount, c), 1.5f);
  EXPECT_EQ(h24.i16(H::customers, c), 3);
  EXPECT_EQ(h24.i16(H::notes, c), 0);
  EXPECT_EQ(t.rec("VTAHOR.KLV", 14, H::kLength).i16(H::checks, c), 0);

  // Hour-day records are numbered (hour - 1) * 372 + slot, 372 being 12 months of 31 slots. Hour
  // 13 of slot 67 is record 12 * 372 + 67 = 4531.
  Record d13 = t.rec("VTAHO2.KLV", hourDayRecordNumber(13, DaySlot{67}), HD::kLength);
  EXPECT_EQ(d13.single(HD::amountByLocation, 0), 50.0f);
  // Index 8 is location 9. The voided 25 of location 2 is missing from these records, which take
  // sales alone.
  EXPECT_EQ(d13.single(HD::amountByLocation, 8), 3.0f);
  EXPECT_EQ(d13.i16(HD::unitsByLocation, 0), 2);
  EXPECT_EQ(d13.single(HD::amountBySuperCategory, 1), 3.0f);
  EXPECT_EQ(d13.i16(HD::unitsBySuperCategory, 0), 2);
  EXPECT_EQ(d13.get(HD::filler), std::string(26, ' '));
  Record d24 = t.rec("VTAHO2.KLV", hourDayRecordNumber(24, DaySlot{67}), HD::kLength);
  EXPECT_EQ(d24.single(HD::amountByLocation, 0), 1.5f);
  EXPECT_EQ(d24.i16(HD::unitsByLocation, 0), 0);  // a quantity above 32767 adds 0 here
  EXPECT_EQ(d24.i16(HD::unitsBySuperCategory, 0), 0);

  EXPECT_EQ(t.b.at(11, 38, 11), "05-Mar-2026");
  EXPECT_EQ(t.b.at(12, 43, 6), "    13");  // the letter line is the last one shown
}

// Lines written column by column, as the POS lays them out, without the
// fixture's field names: every column lands in its cell.
TEST(Accumulation, PosColumnsByPosition) {
  Day t;
  t.install();
  // Columns count from 1, as in a printed layout. Each text replaces as many blanks as it is long,
  // so the line keeps its 128 bytes as long as the text ends within them.
  auto line = [](std::initializer_list<std::pair<int, std::string_view>> columns) {
    std::string l(128, ' ');
    for (auto [col, text] : columns) l.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return l;
  };
  // Column 9 carries the line type, 0 for a check and 1 for an item. In the check, column 27 holds
  // the notes and 28 to 29 the customers, so a shift by one column would swap or spoil the 2 and
  // the 3 checked below.
  std::string day = line({{10, "071526"}, {41, "010126"}}) +
                    line({{5, "07"}, {9, "0"}, {27, "2"}, {28, " 3"}, {30, "LUISA "}, {43, "K"}, {46, "   40.00"},
                          {54, "    6.40"}, {91, "0042"}, {111, "4"}}) +
                    line({{5, "07"}, {9, "1"}, {29, "1"}, {31, "21005"}, {37, "FLAN    "}, {61, "       3"},
                          {70, "   12.50"}, {91, "0042"}, {111, "4"}});
  {
    std::ofstream o(t.b.data("ORDER1.QUE"), std::ios::binary);
    o << day;
  }
  // The employee record is 512 bytes long: a 128-byte line and 384 blanks.
  std::string employee = line({{1, "19"}, {3, "0042"}, {23, "LUISA PEREZ"}, {47, "LUISA"}}) + std::string(384, ' ');
  {
    std::ofstream o(t.b.data("POS-B"), std::ios::binary);
    o << employee;
  }
  EXPECT_EQ(t.run(), 0);
  const DaySlot slot = DaySlot::of(7, 15);
  const std::uint32_t c = slot.cell();
  Record tot = t.rec("VTATOT.KLV", slot.value, D::kLength);
  // Location 4 comes from column 111 and super-category 2 from the first digit of 21005. In arrays
  // by location the same place is index 3.
  EXPECT_EQ(tot.dbl(D::salesAmount, gridCell(4, 2)), 12.5);
  EXPECT_EQ(tot.single(D::salesUnits, gridCell(4, 2)), 3.0f);
  EXPECT_EQ(tot.dbl(D::taxAmount, 3), 6.4);
  EXPECT_EQ(tot.i16(D::checks, 3), 1);
  EXPECT_EQ(tot.i16(D::notes, 3), 2);
  EXPECT_EQ(tot.i16(D::customers, 3), 3);
  Record w = t.rec("VTAXME.KLV", 1, W::kLength);
  EXPECT_EQ(w.get(W::waiterNumber), "0042");
  EXPECT_EQ(w.get(W::name), pad("LUISA PEREZ", 24));
  EXPECT_EQ(w.get(W::shortName), "LUISA   ");
  EXPECT_EQ(w.get(W::checkCode), "K");
  EXPECT_EQ(w.single(W::salesAmount, c), 12.5f);
  EXPECT_EQ(w.single(W::salesUnits, c), 3.0f);
  EXPECT_EQ(w.i16(W::customers, c), 3);
  Record p = t.rec("VTAPLU.KLV", 1, P::kLength);
  EXPECT_EQ(p.get(P::pluCode), "21005");
  EXPECT_EQ(p.get(P::name), pad("FLAN", 24));
  EXPECT_EQ(p.get(P::shortName), "FLAN    ");
  Record h = t.rec("VTAHOR.KLV", 7, H::kLength);
  EXPECT_EQ(h.single(H::salesAmount, c), 12.5f);
  EXPECT_EQ(h.i16(H::notes, c), 2);
  Record hd = t.rec("VTAHO2.KLV", hourDayRecordNumber(7, slot), HD::kLength);
  EXPECT_EQ(hd.single(HD::amountByLocation, 3), 12.5f);
  EXPECT_EQ(hd.i16(HD::unitsBySuperCategory, 1), 3);
}

// The first record in use carrying the code, by record number, takes the
// day; records of another status are cleared but never found; four blank
// waiter digits are a number like any other.
TEST(Accumulation, FirstRecordInUseWinsAndEveryRecordIsCleared) {
  Day t;
  // The counts of 3 make the run look at the three records written below; with counts of 0 they
  // would be neither cleared nor searched.
  fixture::writeRecord(t.b.data("TEMPLU.KLV"), 1, fixture::parametersRecord("CASA", "12345", 10, 10, 3, 3));
  const std::uint32_t c = DaySlot::of(3, 5).cell();
  for (long n = 1; n <= 3; ++n) {
    Record w = newWaiterCard();
    // Status 255 takes record 1 out of use, so the search has to pass it although its code
    // matches. Records 2 and 3 are both in use with the same code, and 2 must win.
    w.setByte(0, n == 1 ? 255 : 0);
    w.set(W::waiterNumber, "0007");
    w.set(W::name, "OLD");
    w.setSingle(W::salesAmount, c, 100.0f);  // an earlier run of the same day
    w.setI16(W::checks, c, 9);
    fixture::writeRecord(t.b.data("VTAXME.KLV"), n, w);
    Record p = newPluRecord();
    p.setByte(0, n == 1 ? 255 : 0);
    p.set(P::pluCode, "11001");
    p.setSingle(P::cancelledUnits, c, 100.0f);
    fixture::writeRecord(t.b.data("VTAPLU.KLV"), n, p);
  }
  DayFileBuilder d("030526");
  d.item({.waiter = "0007", .plu = "11001", .quantity = "2", .amount = "5"});
  // No card has the blank number, so this line adds card 4. The PLU is found in record 2, which
  // ends with 5 + 4 = 9.
  d.item({.waiter = "    ", .plu = "11001", .quantity = "1", .amount = "4"});
  d.check({.waiter = "    ", .shortName = "SINNUM"});
  d.write(t.b.data("ORDER1.QUE"));
  EXPECT_EQ(t.run(), 0);
  // Card 3 shows 0 because the old 100 was cleared and nothing was added. A card that was not
  // cleared would still show 100, and 9 checks.
  float sales[] = {0, 5, 0, 4}, cancelledUnits[] = {0, 0, 0};
  for (long n = 1; n <= 4; ++n) {
    Record w = t.rec("VTAXME.KLV", n, W::kLength);
    EXPECT_EQ(w.single(W::salesAmount, c), sales[n - 1]) << n;
    EXPECT_EQ(w.i16(W::checks, c), n == 4 ? 1 : 0) << n;
  }
  for (long n = 1; n <= 3; ++n) {
    Record p = t.rec("VTAPLU.KLV", n, P::kLength);
    EXPECT_EQ(p.single(P::cancelledUnits, c), cancelledUnits[n - 1]) << n;
    EXPECT_EQ(p.single(P::salesAmount, c), n == 2 ? 9.0f : 0.0f) << n;
  }
  EXPECT_EQ(t.rec("VTAXME.KLV", 4, W::kLength).get(W::waiterNumber), "    ");
  EXPECT_EQ(t.rec("VTAXME.KLV", 4, W::kLength).get(W::name), pad("SINNUM", 24));
  EXPECT_EQ(t.count(ParametersRecord::waiterCount), 4.0f);
  EXPECT_EQ(t.count(ParametersRecord::pluCount), 3.0f);
}

TEST(Accumulation, RerunIsByteIdenticalAndOtherSlotsStay) {
  Day t;
  t.install();
  t.names();
  edgeDay().write(t.b.data("ORDER1.QUE"));
  t.run();
  auto first = t.files();
  t.run();
  // The second run clears the day before adding and finds its codes already stored, so amounts do
  // not double and counts do not grow.
  EXPECT_EQ(t.files(), first);

  // 6 March: a new slot; the day of 5 March stays as it was.
  DayFileBuilder other("030626");
  other.item({.hour = "13", .waiter = "0001", .plu = "11001", .quantity = "4", .amount = "80"});
  other.item({.hour = "13", .waiter = "0009", .plu = "30001", .itemText = "NUEVO", .quantity = "1", .amount = "2"});
  other.write(t.b.data("ORDER1.QUE"));
  t.run();
  auto second = t.files();
  // Records are 2048 bytes here, so slot 67 starts at 66 * 2048.
  EXPECT_EQ(second["VTATOT.KLV"].substr(66 * 2048, 2048), first["VTATOT.KLV"].substr(66 * 2048, 2048));
  std::uint32_t c5 = DaySlot::of(3, 5).cell(), c6 = DaySlot::of(3, 6).cell();
  Record w1 = t.rec("VTAXME.KLV", 1, W::kLength);
  EXPECT_EQ(w1.single(W::salesAmount, c5), 53.0f);
  EXPECT_EQ(w1.single(W::salesAmount, c6), 80.0f);
  EXPECT_EQ(t.rec("VTAPLU.KLV", 1, P::kLength).single(P::salesUnits, c6), 4.0f);
  EXPECT_EQ(t.rec("VTAPLU.KLV", 4, P::kLength).get(P::pluCode), "30001");
  // Three cards came from the first day; waiter 0001 is found again and 0009 is new, which makes
  // four.
  EXPECT_EQ(t.count(ParametersRecord::waiterCount), 4.0f);
  // Both days share the record of hour 13, so clearing or writing 6 March must leave the
  // neighbouring cell of 5 March alone.
  EXPECT_EQ(t.rec("VTAHOR.KLV", 13, H::kLength).single(H::salesAmount, c5), 53.0f);
}

// A line whose hour is not 1 to 24 (hour "00" is 24) reaches no hour file and
// counts everywhere else.
TEST(Accumulation, HoursOutsideTheDayReachNoHourFile) {
  Day t;
  t.install();
  DayFileBuilder d("030526");
  d.check({.hour = "99", .waiter = "0001", .checkValue = "10"});
  d.item({.hour = "99", .waiter = "0001", .plu = "11001", .quantity = "1", .amount = "7"});
  d.item({.hour = "-1", .waiter = "0001", .plu = "11001", .quantity = "1", .amount = "5"});
  d.item({.hour = "00", .waiter = "0001", .plu = "11001", .quantity = "1", .amount = "3"});
  d.write(t.b.data("ORDER1.QUE"));
  EXPECT_EQ(t.run(), 0);
  const std::uint32_t c = DaySlot::of(3, 5).cell();
  EXPECT_EQ(std::filesystem::file_size(t.b.data("VTAHOR.KLV")), 24u * H::kLength);
  EXPECT_EQ(std::filesystem::file_size(t.b.data("VTAHO2.KLV")), static_cast<std::uintmax_t>(23 * 372 + 67) * HD::kLength);
  EXPECT_EQ(t.rec("VTAHOR.KLV", 24, H::kLength).single(H::salesAmount, c), 3.0f);
  EXPECT_EQ(t.rec("VTATOT.KLV", 67, D::kLength).dbl(D::salesAmount, gridCell(1, 1)), 15.0);
  EXPECT_EQ(t.rec("VTATOT.KLV", 67, D::kLength).i16(D::checks, 0), 1);
  EXPECT_EQ(t.rec("VTAXME.KLV", 1, W::kLength).single(W::salesAmount, c), 15.0f);
  EXPECT_EQ(t.rec("VTAPLU.KLV", 1, P::kLength).single(P::salesUnits, c), 3.0f);
}

// A count below the records in use (an older parameters record put back):
// the first addition would fall on a record in use, so the run ends on the
// data-error line and no file changes.
TEST(Accumulation, CountBelowTheRecordsInUseIsADamagedCount) {
  struct Case {
    const char* what;
    float waiterCount, pluCount;
    long cards, plus;  // records in use in the files
    const char* waiter;
    const char* plu;
  } cases[] = {
      {"two cards counted of five", 2, 5, 5, 5, "0005", "10001"},
      {"no card counted", 0, 5, 5, 5, "0001", "10001"},
      {"one PLU counted of three", 5, 1, 5, 3, "0001", "10003"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Day t;
    for (long n = 1; n <= k.cards; ++n) {
      Record r = newWaiterCard();
      r.set(W::waiterNumber, "000" + std::to_string(n));
      r.set(W::name, "MESERO " + std::to_string(n));
      fixture::writeRecord(t.b.data("VTAXME.KLV"), n, r);
    }
    for (long n = 1; n <= k.plus; ++n) {
      Record r = newPluRecord();
      r.set(P::pluCode, "1000" + std::to_string(n));
      fixture::writeRecord(t.b.data("VTAPLU.KLV"), n, r);
    }
    fixture::writeRecord(t.b.data("TEMPLU.KLV"), 1,
                         fixture::parametersRecord("CASA", "12345", 10, 10, k.waiterCount, k.pluCount));
    DayFileBuilder d("030526");
    d.item({.hour = "13", .waiter = k.waiter, .plu = k.plu, .quantity = "1", .amount = "4"});
    d.write(t.b.data("ORDER1.QUE"));
    const auto before = t.files();
    t.b.keys().push(Key::chr(13));
    EXPECT_NE(t.run(), 0);
    EXPECT_NE(t.b.row(24).find("Error en los datos  6 "), std::string::npos) << t.b.row(24);
    EXPECT_TRUE(t.files() == before);
  }
}

// An editor's save into a card or PLU record that falls while the day close
// holds the record's block waits ("pd...", error 70 retried) and keeps its
// change; the day's cells are there too.
TEST(Accumulation, AnEditorSaveDuringTheBlockWriteWaitsAndKeepsItsChange) {
  struct Case {
    const char* file;
    std::size_t length;
    Field name;
  } cases[] = {{W::kFile, W::kLength, W::name}, {P::kFile, P::kLength, P::name}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    Day t;
    t.install();
    edgeDay().write(t.b.data("ORDER1.QUE"));
    t.run();  // the cards and PLU records exist
    std::mutex m;
    std::condition_variable cv;
    bool refused = false;
    std::thread editor;
    AccumulateConfig cfg;
    cfg.betweenBlockReadAndWrite = [&](RecordFile& f, long first, long) {
      if (f.name() != k.file || first != 1 || editor.joinable()) return;
      editor = std::thread([&] {
        ErrorHook hook;
        hook.install([&](const DosError& e) {
          EXPECT_EQ(e.code, dos::PermissionDenied);
          std::lock_guard g(m);
          refused = true;
          cv.notify_all();
          return ErrorAction::Retry;
        });
        Files files(t.b.paths(), hook);
        auto stats = files.openRecords(k.file, k.length);
        RecordFile::Lock held = stats->lock(1);
        Record r = stats->read(1);
        r.set(k.name, "NOMBRE EDITADO");
        stats->write(1, r);
      });
      // The editor is refused while the block is held (a close that did not
      // hold it lets the save through, and the wait ends at its limit).
      std::unique_lock g(m);
      cv.wait_for(g, std::chrono::seconds(20), [&] { return refused; });
    };
    t.run(cfg);
    ASSERT_TRUE(editor.joinable());
    editor.join();
    const Record r = t.rec(k.file, 1, k.length);
    EXPECT_EQ(r.get(k.name), pad("NOMBRE EDITADO", 24));
    EXPECT_NE(r.single(k.file == std::string(W::kFile) ? W::salesAmount : P::salesAmount, DaySlot::of(3, 5).cell()), 0.0f);
  }
}

TEST(Accumulation, SaleDateFallbackAndYearFilter) {
  {  // an invalid header date: the creation date's slot
    Day t;
    t.install();
    // Month 13 and the letters make the first date unusable. The second, 15 February, gives slot
    // 31 + 15 = 46.
    DayFileBuilder d("13AA26", "021526");
    d.item({.amount = "7"});
    d.write(t.b.data("ORDER1.QUE"));
    t.run();
    EXPECT_EQ(t.rec("VTATOT.KLV", DaySlot::of(2, 15).value, D::kLength).dbl(D::salesAmount, 0), 7.0);
  }
  {  // neither date valid: nothing is written
    Day t;
    t.install();
    // The first date has month and day 00, the second has day 32, so no slot can be found. The run
    // still ends normally and creates no totals file.
    DayFileBuilder("000026", "1232 6").item({}).write(t.b.data("ORDER1.QUE"));
    EXPECT_EQ(t.run(), 0);
    EXPECT_FALSE(std::filesystem::exists(t.b.data("VTATOT.KLV")));
  }
  {  // the filter refuses another year and touches nothing
    Day t;
    t.install();
    t.filter("25");
    edgeDay().write(t.b.data("ORDER1.QUE"));
    // The refusal message waits for a key, so one has to be queued before the run.
    t.b.keys().push(Key::chr(13));
    t.run();
    EXPECT_EQ(t.b.at(12, 31, 19), "La venta no existe ");
    EXPECT_EQ(t.b.at(11, 38, 11), "05-Mar-2026");
    EXPECT_EQ(t.b.attrAt(12, 31), makeAttr(4, 7));
    EXPECT_EQ(t.b.beeps(), 1u);
    EXPECT_FALSE(std::filesystem::exists(t.b.data("VTAXME.KLV")));
  }
  for (const char* yy : {"26", "  "}) {  // the same year, or two blanks, is accepted
    Day t;
    t.install();
    t.filter(yy);
    edgeDay().write(t.b.data("ORDER1.QUE"));
    t.run();
    EXPECT_EQ(t.count(ParametersRecord::waiterCount), 3.0f) << yy;
  }
}

TEST(Accumulation, CapacityStopLeavesThePartialDay) {
  {
    Day t;
    // With room for one card, the first two lines are stored and the third needs a second card,
    // which ends the run. The fourth, for the known waiter, must not be read: 1000 would show in
    // the 15.
    t.install(/*waiterCap=*/1, 10);
    DayFileBuilder d("030526");
    d.item({.waiter = "0001", .plu = "11001", .amount = "10"});
    d.item({.waiter = "0001", .plu = "11001", .amount = "5"});
    d.item({.waiter = "0002", .plu = "11001", .amount = "99"});
    d.item({.waiter = "0001", .plu = "11001", .amount = "1000"});
    d.write(t.b.data("ORDER1.QUE"));
    EXPECT_NE(t.run(), 0);
    EXPECT_EQ(t.b.at(2, 2, 30), "NO HAY ESPACIO PARA MESEROS...");
    EXPECT_EQ(t.count(ParametersRecord::waiterCount), 1.0f);
    std::uint32_t c = DaySlot::of(3, 5).cell();
    EXPECT_EQ(t.rec("VTAXME.KLV", 1, W::kLength).single(W::salesAmount, c), 15.0f);
    // The stopping line fails on its waiter before its PLU is touched, so its 99 is missing here
    // as well.
    EXPECT_EQ(t.rec("VTAPLU.KLV", 1, P::kLength).single(P::salesAmount, c), 15.0f);
    EXPECT_EQ(t.rec("VTATOT.KLV", 67, D::kLength), Record(D::kLength));  // the day's totals not written
    // The clearing wrote every record it reached: the files are as long as that leaves them.
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::file_size(t.b.data("VTAHOR.KLV")), 24u * H::kLength);
    // Clearing writes one hour-day record for each of the 24 hours of the slot. The last is number
    // 23 * 372 + 67 = 8623, and that sets the file's length.
    EXPECT_EQ(fs::file_size(t.b.data("VTAHO2.KLV")), (23u * 372 + 67) * HD::kLength);
    EXPECT_EQ(fs::file_size(t.b.data("VTAXME.KLV")), 1u * W::kLength);
    EXPECT_EQ(fs::file_size(t.b.data("VTAPLU.KLV")), 1u * P::kLength);
  }
  {
    Day t;
    // Here the waiter is added first and the PLU is what finds no room. This is why the waiter
    // count reaches 2 while the PLU count stays at 1.
    t.install(10, /*pluCap=*/1);
    DayFileBuilder d("030526");
    d.item({.waiter = "0001", .plu = "11001", .amount = "10"});
    d.item({.waiter = "0002", .plu = "22002", .amount = "4"});
    d.write(t.b.data("ORDER1.QUE"));
    EXPECT_NE(t.run(), 0);
    EXPECT_EQ(t.b.at(2, 2, 27), "NO HAY ESPACIO PARA PLUS...");
    EXPECT_EQ(t.count(ParametersRecord::pluCount), 1.0f);
    EXPECT_EQ(t.count(ParametersRecord::waiterCount), 2.0f);
    // The stopping line had already reached its waiter card.
    EXPECT_EQ(t.rec("VTAXME.KLV", 2, W::kLength).single(W::salesAmount, DaySlot::of(3, 5).cell()), 4.0f);
  }
}

TEST(Accumulation, MissingNameFilesFallBack) {
  Day t;
  t.install();
  DayFileBuilder d("030526");
  // The check header is the card's last line: the name it sets after the
  // lookup found no POS-B must reach the file.
  d.item({.waiter = "0001", .plu = "11001", .itemText = "SOPA"});
  d.check({.waiter = "0001", .shortName = "ANA"});
  d.write(t.b.data("ORDER1.QUE"));
  EXPECT_EQ(t.run(), 0);
  EXPECT_EQ(t.rec("VTAXME.KLV", 1, W::kLength).get(W::name), pad("ANA", 24));
  EXPECT_EQ(t.rec("VTAPLU.KLV", 1, P::kLength).get(P::name), pad("SOPA", 24));
  EXPECT_EQ(t.count(ParametersRecord::pluCount), 1.0f);
}

TEST(Accumulation, ParametersRewrittenMeanwhileKeepBothChanges) {
  Day t;
  t.install();
  edgeDay().write(t.b.data("ORDER1.QUE"));
  AccumulateConfig cfg;
  // The hook runs between lines of the same accumulation, so the parameters record changes on disk
  // while the run is holding its counts.
  cfg.beforeLine = [&](long n) {
    if (n != 6) return;  // another program edits the tax rate and the flags between two additions
    Record r = t.rec("TEMPLU.KLV", 1, 512);
    r.setSingle(ParametersRecord::taxRate, 0, 16.0f);
    r.set(ParametersRecord::batchReportFlags, "1010");
    fixture::writeRecord(t.b.data("TEMPLU.KLV"), 1, r);
  };
  t.run(cfg);
  Record r = t.rec("TEMPLU.KLV", 1, 512);
  // Storing the counts must change just the count fields of the current record. Writing back a
  // copy read at the start would undo the rate and the flags set in between.
  EXPECT_EQ(r.single(ParametersRecord::taxRate), 16.0f);
  EXPECT_EQ(r.get(ParametersRecord::batchReportFlags).substr(0, 4), "1010");
  EXPECT_EQ(r.single(ParametersRecord::waiterCount), 3.0f);
  EXPECT_EQ(r.single(ParametersRecord::pluCount), 3.0f);
  EXPECT_EQ(r.get(ParametersRecord::companyName), pad("CASA", 40));
}

}  // namespace
}  // namespace klv

namespace klv {
namespace {

// A 16-bit sum that does not fit ends the run with the error; the step that
// overflowed writes nothing, every earlier line and step stays written.
TEST(Accumulation, OverflowEndsWithTheErrorAndKeepsThePartialDay) {
  const std::uint32_t c = DaySlot::of(3, 5).cell();
  struct Case {
    const char* what;
    std::function<void(DayFileBuilder&)> lines;
    std::function<void(Day&)> expect;
  } cases[] = {
      {"card customers",
       [](DayFileBuilder& d) {
         // 330 * 99 = 32670 still fits 16 bits, and one check more gives 32769, above 32767. The
         // card comes before the hour record, so the hour too stays at 330 checks.
         for (int i = 0; i < 340; ++i) d.check({.hour = "13", .waiter = "0001", .customers = "99", .checkValue = "5"});
       },
       [&](Day& t) {  // the 331st check overflows the card's customers: neither of its cells changes
         Record w = t.rec("VTAXME.KLV", 1, W::kLength);
         EXPECT_EQ(w.i16(W::checks, c), 330);
         EXPECT_EQ(w.i16(W::customers, c), 330 * 99);
         EXPECT_EQ(t.rec("VTAHOR.KLV", 13, H::kLength).i16(H::checks, c), 330);
       }},
      {"hour notes",
       [](DayFileBuilder& d) {
         // 3640 * 9 = 32760 fits and the next check gives 32769. The card does not hold notes, so
         // it takes the 3641st check before the hour record fails.
         for (int i = 0; i < 3642; ++i) d.check({.hour = "13", .customers = "1", .notes = "9", .checkValue = "5"});
       },
       [&](Day& t) {  // the 3641st check reaches its card, not its hour record
         Record h = t.rec("VTAHOR.KLV", 13, H::kLength);
         EXPECT_EQ(h.i16(H::checks, c), 3640);
         EXPECT_EQ(h.i16(H::customers, c), 3640);
         EXPECT_EQ(h.i16(H::notes, c), 3640 * 9);
         EXPECT_EQ(t.rec("VTAXME.KLV", 1, W::kLength).i16(W::checks, c), 3641);
       }},
      {"hour-day units",
       [](DayFileBuilder& d) {
         // The second line would bring the units to 60000. The hour record keeps its units as a
         // single and comes first, so it already holds 10 + 7 = 17 when the hour-day record fails.
         d.item({.hour = "13", .plu = "21001", .quantity = "30000", .amount = "10", .location = "2"});
         d.item({.hour = "13", .plu = "21001", .quantity = "30000", .amount = "7", .location = "2"});
       },
       [&](Day& t) {  // the second line's amount does not reach the hour-day record
         Record r = t.rec("VTAHO2.KLV", hourDayRecordNumber(13, DaySlot{67}), HD::kLength);
         EXPECT_EQ(r.single(HD::amountByLocation, 1), 10.0f);
         EXPECT_EQ(r.i16(HD::unitsByLocation, 1), 30000);
         EXPECT_EQ(r.single(HD::amountBySuperCategory, 1), 10.0f);
         EXPECT_EQ(r.i16(HD::unitsBySuperCategory, 1), 30000);
         EXPECT_EQ(t.rec("VTAHOR.KLV", 13, H::kLength).single(H::salesAmount, c), 17.0f);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Day t;
    t.install();
    DayFileBuilder d("030526");
    k.lines(d);
    d.write(t.b.data("ORDER1.QUE"));
    // The error message waits for a key before the run ends.
    t.b.keys().push(Key::chr(13));
    EXPECT_NE(t.run(), 0);
    EXPECT_NE(t.b.row(24).find("Error en los datos  6 "), std::string::npos) << t.b.row(24);
    k.expect(t);
    // The day totals are written after the last line, so a run ended by an error leaves that
    // record empty.
    EXPECT_EQ(t.rec("VTATOT.KLV", 67, D::kLength), Record(D::kLength));
  }
}

}  // namespace
}  // namespace klv

namespace klv {
namespace {

// A missing name file goes to the program's handler first; a handler that
// ends the run there still finds the lines before it written.
TEST(Accumulation, AHandlerEndingOnAMissingNameFileFindsTheDayWritten) {
  Day t;
  t.install();
  DayFileBuilder d("030526");
  d.item({.waiter = "0001", .plu = "11001", .amount = "10"});  // ASC-B looked up: missing
  d.item({.waiter = "0001", .plu = "11001", .amount = "5"});
  d.write(t.b.data("ORDER1.QUE"));
  int missing = 0;
  EXPECT_EQ(t.b.run([&](ProgramContext& ctx) {
    auto dayFile = ctx.files.openRecords(PosDayFile::kFile, PosDayFile::kLength);
    auto parameters = ctx.files.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
    // The accumulator is set up directly, without SalesInterface, so that the test can give it a
    // handler of its own. The handler must be in place before AccumulateDayFile() starts.
    InterfaceFiles files{dayFile, parameters, StatsFiles::open(ctx.files)};
    DayAccumulator acc(ctx, files, DaySlot::of(3, 5), StatsCounts::from(parameters->read(1)), missing);
    // The error code becomes the result of the run, which is how the test sees that the missing
    // file ended it.
    acc.setProgramHandler([](const DosError& e) -> ErrorAction { throw ProgramEnd{e.code}; });
    acc.AccumulateDayFile();
    return 0;
  }), dos::FileNotFound);
  const std::uint32_t c = DaySlot::of(3, 5).cell();
  // The first line reached its card before its PLU name was looked up, so the 10 is on disk. The
  // second line's 5 was not reached.
  EXPECT_EQ(t.rec("VTAXME.KLV", 1, W::kLength).single(W::salesAmount, c), 10.0f);
  EXPECT_EQ(t.rec("VTAXME.KLV", 1, W::kLength).get(W::waiterNumber), "0001");
  EXPECT_EQ(t.count(ParametersRecord::waiterCount), 1.0f);
  EXPECT_EQ(t.count(ParametersRecord::pluCount), 0.0f);  // the PLU record was not added yet
  // The cleared hour-day records are on disk too, up to hour 24 of slot 67, although the run ended
  // on its first line.
  EXPECT_EQ(std::filesystem::file_size(t.b.data("VTAHO2.KLV")), (23u * 372 + 67) * HD::kLength);
}

// A handler that lets the run go on after an error that writes the day
// (here an overflow): the lines after it are added to what was written, and
// the records written twice hold the day once.
TEST(Accumulation, ARunGoingOnAfterAnErrorWritesTheWholeDayOnce) {
  Day t;
  // One card and no PLU record exist at the start, so the run mixes a card found with a card and
  // PLU records it adds.
  fixture::writeRecord(t.b.data("TEMPLU.KLV"), 1, fixture::parametersRecord("CASA", "12345", 10, 10, 1, 0));
  Record old = newWaiterCard();
  old.set(W::waiterNumber, "0001");
  fixture::writeRecord(t.b.data("VTAXME.KLV"), 1, old);
  DayFileBuilder d("030526");
  d.item({.hour = "13", .waiter = "0001", .plu = "21001", .quantity = "30000", .amount = "10"});
  d.item({.hour = "13", .waiter = "0002", .plu = "21001", .quantity = "30000", .amount = "7"});  // overflows
  d.item({.hour = "13", .waiter = "0002", .plu = "21002", .quantity = "5", .amount = "2"});
  d.check({.hour = "13", .waiter = "0002", .shortName = "BETO", .customers = "3"});
  d.write(t.b.data("ORDER1.QUE"));
  int missing = 0, errors = 0;
  t.b.run([&](ProgramContext& ctx) {
    auto dayFile = ctx.files.openRecords(PosDayFile::kFile, PosDayFile::kLength);
    auto parameters = ctx.files.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
    InterfaceFiles files{dayFile, parameters, StatsFiles::open(ctx.files)};
    DayAccumulator acc(ctx, files, DaySlot::of(3, 5), StatsCounts::from(parameters->read(1)), missing);
    acc.setProgramHandler([&](const DosError& e) {
      // Missing name files reach this handler as well, so just the overflows are counted. Resume
      // lets the run go on in both cases.
      errors += e.code == dos::Overflow;
      return ErrorAction::Resume;
    });
    acc.AccumulateDayFile();
    ctx.files.closeAll();
    return 0;
  });
  EXPECT_EQ(errors, 2);  // both unit sums of the hour-day record
  const std::uint32_t c = DaySlot::of(3, 5).cell();
  Record hd = t.rec("VTAHO2.KLV", hourDayRecordNumber(13, DaySlot{67}), HD::kLength);
  // All three amounts count, 10 + 7 + 2 = 19, because the overflow drops nothing but the unit
  // sums.
  EXPECT_EQ(hd.single(HD::amountByLocation, 0), 19.0f);
  // The units stay at 30000 when 60000 does not fit, and the third line adds its 5 to that.
  EXPECT_EQ(hd.i16(HD::unitsByLocation, 0), 30005);  // the overflowing sum left out
  EXPECT_EQ(hd.i16(HD::unitsBySuperCategory, 1), 30005);
  Record w1 = t.rec("VTAXME.KLV", 1, W::kLength), w2 = t.rec("VTAXME.KLV", 2, W::kLength);
  EXPECT_EQ(w1.single(W::salesAmount, c), 10.0f);
  EXPECT_EQ(w2.get(W::waiterNumber), "0002");
  // Waiter 0002 has one line before the error's write and one after it: 7 + 2 = 9. Adding the day
  // again at the second write would give a larger sum.
  EXPECT_EQ(w2.single(W::salesAmount, c), 9.0f);
  EXPECT_EQ(w2.single(W::salesUnits, c), 30005.0f);
  EXPECT_EQ(w2.i16(W::customers, c), 3);
  EXPECT_EQ(w2.get(W::name), pad("BETO", 24));
  EXPECT_EQ(t.rec("VTAPLU.KLV", 1, P::kLength).single(P::salesAmount, c), 17.0f);
  EXPECT_EQ(t.rec("VTAPLU.KLV", 2, P::kLength).get(P::pluCode), "21002");
  EXPECT_EQ(t.count(ParametersRecord::waiterCount), 2.0f);
  EXPECT_EQ(t.count(ParametersRecord::pluCount), 2.0f);
  EXPECT_EQ(t.rec("VTATOT.KLV", 67, D::kLength).dbl(D::salesAmount, gridCell(1, 2)), 19.0);
}

// The accumulation as its steps read, for comparison: every line reads the
// records it changes and writes them back at once, cards and PLU records are
// found by a linear search, the counts are stored at each addition. It ends
// where the run ends (a capacity reached, any error but a missing name file).
class ReferenceAccumulation {
 public:
  explicit ReferenceAccumulation(ProgramContext& ctx) : ctx_(ctx), files_(ctx.files) {}

  void run() {
    ctx_.errors.install([this](const DosError& e) {
      if (e.code != dos::FileNotFound) throw End{};
      missing_ = 1;
      return ErrorAction::Resume;
    });
    auto dayFile = files_.openRecords(PosDayFile::kFile, PosDayFile::kLength);
    slot_ = ReadSaleDate(dayFile->read(1))->slot();
    params_ = files_.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
    s_ = StatsFiles::open(files_);
    counts_ = StatsCounts::from(params_->read(1));
    BoundCounts(counts_, s_.waiters->recordCount(), s_.plus->recordCount());
    // A day that would add over a record in use writes nothing.
    std::map<std::string, std::string> before;
    for (const auto& e : std::filesystem::directory_iterator(ctx_.paths.data))
      before[e.path().filename().string()] = fixture::readBytes(e.path());
    try {
      auto clear = [&](RecordFile& f, long count, bool (*clearDay)(Record&, DaySlot)) {
        for (long n = 1; n <= count; ++n) {
          Record r = f.read(n);
          clearDay(r, slot_);
          f.write(n, r);
        }
      };
      clear(*s_.waiters, static_cast<long>(counts_.waiterCount), clearWaiterCardDay);
      clear(*s_.plus, static_cast<long>(counts_.pluCount), clearPluRecordDay);
      clear(*s_.hours, kHours, clearHourRecordDay);
      for (int h = 1; h <= kHours; ++h) s_.hourDays->write(hourDayRecordNumber(h, slot_), clearedHourDayRecord());
      long last = dayFile->recordCount() + (dayFile->fileSize() % PosDayFile::kLength != 0);
      for (long n = PosDayFile::kFirstLine; n <= last; ++n) {
        Record line = dayFile->read(n);
        char type = lineTypeOf(line);
        if (type == PosLine::kItemLine) item(line);
        else if (type == PosLine::kCheckHeader) check(line);
        else if (type < '2' || type > '9') break;
      }
      WriteDayTotals(*s_.totals, slot_, day_, ctx_.errors);
    } catch (const End&) {
    } catch (const Damaged&) {
      files_.closeAll();
      for (const auto& e : std::filesystem::directory_iterator(ctx_.paths.data))
        if (!before.contains(e.path().filename().string())) std::filesystem::remove(e.path());
      for (const auto& [name, bytes] : before) std::ofstream(ctx_.paths.data / name, std::ios::binary) << bytes;
    }
    files_.closeAll();
  }

 private:
  struct End {};
  struct Damaged {};
  void add(Record& r, const Field& f, double v) {
    r.setSingle(f, slot_.cell(), static_cast<float>(static_cast<double>(r.single(f, slot_.cell())) + v));
  }
  static void add(float& cell, double v) { cell = static_cast<float>(static_cast<double>(cell) + v); }
  std::int16_t sum(std::int16_t cell, double v) {
    std::int16_t out = 0;
    ctx_.errors.attempt([&] { out = cint(static_cast<double>(cell) + v); });
    return out;
  }
  long findOrAdd(RecordFile& f, float& count, float capacity, const Field& code, const std::string& value,
                 Record (*fresh)(), const std::function<void(Record&)>& named = nullptr) {
    for (long n = 1; n <= static_cast<long>(count); ++n) {
      Record r = f.read(n);
      if (r.byte(0) == 0 && r.get(code) == value) return n;
    }
    if (count + 1 > capacity) throw End{};
    long n = static_cast<long>(count) + 1;
    Record r = n > f.recordCount() ? fresh() : f.read(n);
    if (n <= f.recordCount() && r.byte(0) == 0 &&
        std::any_of(r.bytes().begin(), r.bytes().end(), [](std::uint8_t b) { return b != 0; }))
      throw Damaged{};  // a record in use past the count
    if (std::all_of(r.bytes().begin(), r.bytes().end(), [](std::uint8_t b) { return b == 0; })) r = fresh();
    r.setByte(0, 0);
    r.set(code, value);
    if (named) named(r);
    f.write(n, r);
    count += 1;
    StoreCounts(*params_, counts_);
    return n;
  }

  void item(const Record& line) {
    namespace I = ItemLineRecord;
    const std::string waiter = line.get(I::waiterNumber), code = line.get(I::pluCode);
    const char mark = static_cast<char>(line.byte(I::voidMark.offset));
    const bool voided = mark == 'V' || mark == 'v', nine = code[0] == '9';
    const int l = lineLocation(line), s = superCategoryOf(code);
    const long h = lineHour(line);
    const bool hourKept = h >= 1 && h <= kHours;
    const double amount = columnValue(line, I::amount), quantity = columnValue(line, I::quantity);
    const std::uint32_t g = gridCell(l, s);
    if (voided && !nine) {
      day_.cancelledAmount[g] += amount;
      add(day_.cancelledUnits[g], quantity);
    } else if (!voided) {
      if (code.compare(0, 2, "94") == 0) day_.courtesyAmount[l - 1] += amount;
      if (!nine) {
        day_.salesAmount[g] += amount;
        add(day_.salesUnits[g], quantity);
      }
    }
    long n = findOrAdd(*s_.waiters, counts_.waiterCount, counts_.waiterCapacity, W::waiterNumber, waiter,
                       newWaiterCard);
    if (!nine) {
      Record card = s_.waiters->read(n);
      add(card, voided ? W::cancelledAmount : W::salesAmount, amount);
      add(card, voided ? W::cancelledUnits : W::salesUnits, quantity);
      s_.waiters->write(n, card);
      long p = findOrAdd(*s_.plus, counts_.pluCount, counts_.pluCapacity, P::pluCode, code, newPluRecord,
                         [&](Record& r) {
                           std::string name = LookUpPluName(files_, missing_, code).name;
                           r.set(P::name, name != std::string(24, ' ') ? name : line.get(I::itemText));
                         });
      Record plu = s_.plus->read(p);
      add(plu, voided ? P::cancelledAmount : P::salesAmount, amount);
      add(plu, voided ? P::cancelledUnits : P::salesUnits, quantity);
      if (line.byte(I::shortNameMark.offset) == '1') plu.set(P::shortName, line.get(I::itemText));
      s_.plus->write(p, plu);
    }
    if (nine || !hourKept) return;
    Record hour = s_.hours->read(h);
    add(hour, voided ? H::cancelledAmount : H::salesAmount, amount);
    add(hour, voided ? H::cancelledUnits : H::salesUnits, quantity);
    s_.hours->write(h, hour);
    if (voided) return;
    const long hd = hourDayRecordNumber(static_cast<int>(h), slot_);
    Record r = s_.hourDays->read(hd);
    const double q = quantity < 0 || quantity > 32767 ? 0 : quantity;
    const auto li = static_cast<std::uint32_t>(l - 1), si = static_cast<std::uint32_t>(s - 1);
    std::int16_t byLocation = sum(r.i16(HD::unitsByLocation, li), q);
    std::int16_t bySuperCategory = sum(r.i16(HD::unitsBySuperCategory, si), q);
    r.setSingle(HD::amountByLocation, li, static_cast<float>(r.single(HD::amountByLocation, li) + amount));
    r.setSingle(HD::amountBySuperCategory, si, static_cast<float>(r.single(HD::amountBySuperCategory, si) + amount));
    r.setI16(HD::unitsByLocation, li, byLocation);
    r.setI16(HD::unitsBySuperCategory, si, bySuperCategory);
    s_.hourDays->write(hd, r);
  }

  void check(const Record& line) {
    namespace C = CheckHeaderRecord;
    if (columnValue(line, C::checkValue) == 0) return;
    const int l = lineLocation(line);
    const long h = lineHour(line);
    const double notes = columnValue(line, C::notes);
    double customers = columnValue(line, C::customers);
    if (customers == 0) customers = 1;
    day_.taxAmount[l - 1] += columnValue(line, C::taxAmount);
    add(day_.checks[l - 1], 1);
    add(day_.notes[l - 1], notes);
    add(day_.customers[l - 1], customers);
    const std::string waiter = line.get(C::waiterNumber);
    long n = findOrAdd(*s_.waiters, counts_.waiterCount, counts_.waiterCapacity, W::waiterNumber, waiter,
                       newWaiterCard);
    const std::string found = LookUpWaiterName(files_, missing_, waiter);
    Record card = s_.waiters->read(n);
    std::int16_t checks = sum(card.i16(W::checks, slot_.cell()), 1);
    std::int16_t cardCustomers = sum(card.i16(W::customers, slot_.cell()), customers);
    card.setI16(W::checks, slot_.cell(), checks);
    card.setI16(W::customers, slot_.cell(), cardCustomers);
    card.set(W::shortName, line.get(C::waiterShortName) + "  ");
    card.set(W::checkCode, line.get(C::checkCode));
    if (card.get(W::name) == std::string(24, ' '))
      card.set(W::name, found != std::string(24, ' ') ? found : card.get(W::shortName));
    s_.waiters->write(n, card);
    if (h < 1 || h > kHours) return;
    Record hour = s_.hours->read(h);
    std::int16_t hourChecks = sum(hour.i16(H::checks, slot_.cell()), 1);
    std::int16_t hourCustomers = sum(hour.i16(H::customers, slot_.cell()), customers);
    std::int16_t hourNotes = sum(hour.i16(H::notes, slot_.cell()), notes);
    hour.setI16(H::checks, slot_.cell(), hourChecks);
    hour.setI16(H::customers, slot_.cell(), hourCustomers);
    hour.setI16(H::notes, slot_.cell(), hourNotes);
    s_.hours->write(h, hour);
  }

  ProgramContext& ctx_;
  Files& files_;
  int missing_ = 0;
  DaySlot slot_;
  std::shared_ptr<RecordFile> params_;
  StatsFiles s_;
  StatsCounts counts_;
  // Held in memory for the whole day and written once at the end, unlike the other records.
  DayTotals day_;
};

// A random day over random statistics files: cards and PLU records in use,
// deleted, with repeated codes, records beyond the counts (left over, or
// never written) that additions take, new codes up to and past the
// capacities, voided and "9" lines, short names and names, name files
// present or missing, cells near the 16-bit limits, hours past 24 or
// negative, a short last record.
void writeRandomDay(const TestBench& b, std::uint32_t seed) {
  // The same seed gives the same numbers, so a day that fails can be repeated from the seed in the
  // trace.
  std::mt19937 rng(seed);
  auto pick = [&](std::initializer_list<const char*> v) { return std::string(v.begin()[rng() % v.size()]); };
  auto chance = [&](unsigned percent) { return rng() % 100 < percent; };
  const std::string date = pick({"030526", "123126", "010126"});
  // The old figures go into the slot of the chosen sale date, where the run has to clear or meet
  // them.
  const std::uint32_t c = DaySlot::of(std::stoi(date.substr(0, 2)), std::stoi(date.substr(2, 2))).cell();
  auto cells = [&](Record& r, std::initializer_list<Field> singles, std::initializer_list<Field> ints, bool high) {
    // Eighths up to 124.875 are exact in a single, so the old values bring no rounding of their
    // own.
    for (const Field& f : singles) r.setSingle(f, c, static_cast<float>(rng() % 1000) / 8);
    // The high values lie between 32700 and 32767, so a few additions are enough to overflow.
    for (const Field& f : ints) r.setI16(f, c, static_cast<std::int16_t>(high ? 32700 + rng() % 68 : rng() % 100));
  };
  auto waiterCodes = {"0001", "0002", "0003", "    "};
  auto pluCodes = {"11001", "11002", "21001", "A2001"};
  const long waiters = rng() % 5, plus = rng() % 5;
  // Up to two records lie beyond the count written to the parameters. They are the ones a new code
  // takes over.
  for (long n = 1, end = waiters + rng() % 3; n <= end; ++n) {
    Record r = n > waiters && chance(40) ? Record(W::kLength) : newWaiterCard();
    // A new card has a nonzero second byte, so this tells it from an all-zero record, which is
    // left as it is.
    if (r.byte(1) != 0) {
      r.setByte(0, chance(15) ? 255 : 0);
      r.set(W::waiterNumber, pick(waiterCodes));
      if (chance(50)) r.set(W::name, "NOMBRE " + std::to_string(n));
      // High values go only to cards beyond the count. Clearing does not reach those, so they are
      // still there when a new waiter takes the card, while in a counted card they would be wiped
      // first.
      cells(r, {W::salesAmount, W::salesUnits, W::cancelledAmount, W::cancelledUnits}, {W::customers, W::checks},
            n > waiters);
    }
    fixture::writeRecord(b.data("VTAXME.KLV"), n, r);
  }
  for (long n = 1, end = plus + rng() % 3; n <= end; ++n) {
    Record r = n > plus && chance(40) ? Record(P::kLength) : newPluRecord();
    if (r.byte(1) != 0) {
      r.setByte(0, chance(15) ? 255 : 0);
      r.set(P::pluCode, pick(pluCodes));
      cells(r, {P::salesAmount, P::salesUnits, P::cancelledAmount, P::cancelledUnits}, {}, false);
    }
    fixture::writeRecord(b.data("VTAPLU.KLV"), n, r);
  }
  for (const char* file : {"VTAXME.KLV", "VTAPLU.KLV"})
    if (chance(15)) {  // a short record after the last: an addition there takes a fresh record
      std::ofstream o(b.data(file), std::ios::binary | std::ios::app);
      o << std::string(100, 'Z');
    }
  // From none to 25 hour records, so the file can be missing, shorter than the 24 hours or longer.
  for (long h = 1, end = rng() % 26; h <= end; ++h) {
    Record r(H::kLength);
    cells(r, {H::salesAmount, H::cancelledUnits}, {H::customers, H::checks, H::notes}, chance(20));
    fixture::writeRecord(b.data("VTAHOR.KLV"), h, r);
  }
  auto capacity = [&](long count) {
    // One time in five the room is tight: for 0 to 2 more records, sometimes with a half on top
    // that must not admit another. Otherwise nine more fit.
    return chance(20) ? static_cast<float>(count + rng() % 3) + (chance(30) ? 0.5f : 0) : static_cast<float>(count + 9);
  };
  fixture::writeRecord(b.data("TEMPLU.KLV"), 1,
                       fixture::parametersRecord("CASA", "12345", capacity(waiters), capacity(plus),
                                                 static_cast<float>(waiters), static_cast<float>(plus)));
  if (chance(70))
    fixture::PosMasterBuilder()
        .employee(1, "0001", "ANA LOPEZ")
        .employee(3, "0004", std::string(24, ' '))
        .employee(5, "0005", "ELENA")
        .write(b.data("POS-B"));
  if (chance(70))
    fixture::PluExportBuilder().add("11001", "SOPA DEL DIA", "SOPA").add("50001", "VINO TINTO", "VINO").write(
        b.data("ASC-B"));

  DayFileBuilder d(date, "010126");
  for (long i = 0, lines = 10 + rng() % 90; i < lines; ++i) {
    // An hour of -1 comes about once in 300 lines; more often, it would cut many days short.
    const std::string hour = rng() % 300 == 0 ? "-1" : pick({"13", "00", "07", "13", "25"});
    const std::string waiter = chance(80) ? pick(waiterCodes) : pick({"0004", "0005", "0006"});
    const std::string location = pick({"0", " ", "1", "2", "9", "X", "5"});
    // Of 100 lines about 62 are items, 30 checks, 6 other digit types and 2 the letter type that
    // ends the reading.
    const unsigned kind = rng() % 100;
    if (kind < 62)
      d.item({.hour = hour, .waiter = waiter,
              .plu = chance(60) ? pick(pluCodes) : chance(50) ? pick({"12345", "50001", "67890"})
                                                                : pick({"94001", "95000", "9    "}),
              .itemText = pick({"SOPA", "CAFE", "        ", "FLAN"}),
              .quantity = chance(12) ? pick({"40000", "30000", "16000", "32767"}) : pick({"1", "2", "0.5", "-3", " "}),
              .amount = pick({"12.50", "0", "-5", "1000.25", "3", "0.1"}), .voidMark = pick({" ", " ", " ", "V", "v"}),
              .shortNameMark = pick({"1", " "}), .location = location});
    else if (kind < 92)
      d.check({.hour = hour, .waiter = waiter, .shortName = pick({"ANA", "", "BETO", "LUISA"}),
               .customers = pick({"0", " ", "99", "3", "1"}), .notes = pick({" ", "9", "2"}),
               .checkValue = pick({"0", "100", "5.5", "100"}), .taxAmount = pick({"16", "1.6", "0"}),
               .checkCode = pick({"X", "Y", " "}), .location = location});
    else
      d.add(fixture::otherLine(kind < 98 ? static_cast<char>('2' + rng() % 8) : 'X'));
  }
  std::string bytes = d.bytes();
  if (chance(10)) {  // a short last record
    Record last = fixture::itemLine({.plu = "21001", .amount = "7"}).rec;
    // The first 100 bytes keep the waiter number at column 91 but cut off the location at column
    // 111.
    bytes.append(reinterpret_cast<const char*>(last.data()), 100);
  }
  b.writeFile("ORDER1.QUE", bytes);
}

// Each random day ends as the step-by-step accumulation leaves it, however
// the PLU index is read: first, aside and taken up when whole, or aside and
// taken up only at the end of the lines (every line gathering by code, the
// lines read again on an addition, a stop or an error).
TEST(Accumulation, RandomDaysEndAsTheStepByStepAccumulation) {
  using Index = AccumulateConfig::PluIndex;
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    TestBench reference;
    writeRandomDay(reference, seed);
    reference.run([](ProgramContext& ctx) {
      ReferenceAccumulation(ctx).run();
      return 0;
    });
    for (Index index : {Index::Aside, Index::AsideToTheEnd, Index::First}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", index " + std::to_string(static_cast<int>(index)));
      Day run;
      writeRandomDay(run.b, seed);
      run.b.keys().push(Key::chr(13));  // the key after a data error
      AccumulateConfig cfg;
      cfg.pluIndex = index;
      run.run(cfg);
      for (const auto& [file, bytes] : run.files())
        EXPECT_TRUE(bytes == fixture::readBytes(reference.data(file))) << file;
    }
  }
}

}  // namespace
}  // namespace klv
