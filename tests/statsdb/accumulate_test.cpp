#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "daydata/posbuilder.h"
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

std::string pad(std::string_view s, std::size_t n) { return std::string(s) + std::string(n - s.size(), ' '); }

struct Day {
  TestBench b;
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
  d.check({.hour = "13", .waiter = "0001", .shortName = "ANA", .customers = "0", .notes = "2",
           .checkValue = "100.00", .taxAmount = "16.00", .checkCode = "X", .location = "0"});
  d.item({.hour = "13", .waiter = "0001", .plu = "11001", .itemText = "SOPA", .quantity = "2", .amount = "50",
          .shortNameMark = "1", .location = " "});
  d.item({.hour = "13", .waiter = "0001", .plu = "11001", .itemText = "SOPITA", .quantity = "1", .amount = "25",
          .voidMark = "v", .location = "2"});
  d.item({.hour = "13", .waiter = "0002", .plu = "94001", .quantity = "1", .amount = "5", .location = "3"});
  d.item({.hour = "13", .waiter = "0002", .plu = "94002", .quantity = "1", .amount = "7", .voidMark = "V",
          .location = "3"});
  d.item({.hour = "13", .waiter = "0003", .plu = "95000", .quantity = "1", .amount = "9", .location = "4"});
  d.check({.hour = "14", .waiter = "0004", .checkValue = "0", .taxAmount = "3"});
  d.item({.hour = "00", .waiter = "0002", .plu = "A2001", .itemText = "CAFE", .quantity = "40000", .amount = "1.5",
          .location = "X"});
  d.check({.hour = "00", .waiter = "0002", .shortName = "BETO", .customers = "3", .notes = " ", .checkValue = "10",
           .taxAmount = "1", .checkCode = "Y", .location = "2"});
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
  std::int16_t checks[9] = {1, 1}, notes[9] = {2, 0}, customers[9] = {1, 3};
  for (std::uint32_t l = 0; l < 9; ++l) {
    EXPECT_EQ(tot.i16(D::checks, l), checks[l]) << l;
    EXPECT_EQ(tot.i16(D::notes, l), notes[l]) << l;
    EXPECT_EQ(tot.i16(D::customers, l), customers[l]) << l;
  }
  double sum = 0;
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

  Record d13 = t.rec("VTAHO2.KLV", hourDayRecordNumber(13, DaySlot{67}), HD::kLength);
  EXPECT_EQ(d13.single(HD::amountByLocation, 0), 50.0f);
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
  auto line = [](std::initializer_list<std::pair<int, std::string_view>> columns) {
    std::string l(128, ' ');
    for (auto [col, text] : columns) l.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return l;
  };
  std::string day = line({{10, "071526"}, {41, "010126"}}) +
                    line({{5, "07"}, {9, "0"}, {27, "2"}, {28, " 3"}, {30, "LUISA "}, {43, "K"}, {46, "   40.00"},
                          {54, "    6.40"}, {91, "0042"}, {111, "4"}}) +
                    line({{5, "07"}, {9, "1"}, {29, "1"}, {31, "21005"}, {37, "FLAN    "}, {61, "       3"},
                          {70, "   12.50"}, {91, "0042"}, {111, "4"}});
  {
    std::ofstream o(t.b.data("ORDER1.QUE"), std::ios::binary);
    o << day;
  }
  std::string employee = line({{1, "19"}, {3, "0042"}, {23, "LUISA PEREZ"}, {47, "LUISA"}}) + std::string(384, ' ');
  {
    std::ofstream o(t.b.data("POS-B"), std::ios::binary);
    o << employee;
  }
  EXPECT_EQ(t.run(), 0);
  const DaySlot slot = DaySlot::of(7, 15);
  const std::uint32_t c = slot.cell();
  Record tot = t.rec("VTATOT.KLV", slot.value, D::kLength);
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
  fixture::writeRecord(t.b.data("TEMPLU.KLV"), 1, fixture::parametersRecord("CASA", "12345", 10, 10, 3, 3));
  const std::uint32_t c = DaySlot::of(3, 5).cell();
  for (long n = 1; n <= 3; ++n) {
    Record w = newWaiterCard();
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
  d.item({.waiter = "    ", .plu = "11001", .quantity = "1", .amount = "4"});
  d.check({.waiter = "    ", .shortName = "SINNUM"});
  d.write(t.b.data("ORDER1.QUE"));
  EXPECT_EQ(t.run(), 0);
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
  EXPECT_EQ(t.files(), first);

  // 6 March: a new slot; the day of 5 March stays as it was.
  DayFileBuilder other("030626");
  other.item({.hour = "13", .waiter = "0001", .plu = "11001", .quantity = "4", .amount = "80"});
  other.item({.hour = "13", .waiter = "0009", .plu = "30001", .itemText = "NUEVO", .quantity = "1", .amount = "2"});
  other.write(t.b.data("ORDER1.QUE"));
  t.run();
  auto second = t.files();
  EXPECT_EQ(second["VTATOT.KLV"].substr(66 * 2048, 2048), first["VTATOT.KLV"].substr(66 * 2048, 2048));
  std::uint32_t c5 = DaySlot::of(3, 5).cell(), c6 = DaySlot::of(3, 6).cell();
  Record w1 = t.rec("VTAXME.KLV", 1, W::kLength);
  EXPECT_EQ(w1.single(W::salesAmount, c5), 53.0f);
  EXPECT_EQ(w1.single(W::salesAmount, c6), 80.0f);
  EXPECT_EQ(t.rec("VTAPLU.KLV", 1, P::kLength).single(P::salesUnits, c6), 4.0f);
  EXPECT_EQ(t.rec("VTAPLU.KLV", 4, P::kLength).get(P::pluCode), "30001");
  EXPECT_EQ(t.count(ParametersRecord::waiterCount), 4.0f);
  EXPECT_EQ(t.rec("VTAHOR.KLV", 13, H::kLength).single(H::salesAmount, c5), 53.0f);
}

TEST(Accumulation, SaleDateFallbackAndYearFilter) {
  {  // an invalid header date: the creation date's slot
    Day t;
    t.install();
    DayFileBuilder d("13AA26", "021526");
    d.item({.amount = "7"});
    d.write(t.b.data("ORDER1.QUE"));
    t.run();
    EXPECT_EQ(t.rec("VTATOT.KLV", DaySlot::of(2, 15).value, D::kLength).dbl(D::salesAmount, 0), 7.0);
  }
  {  // neither date valid: nothing is written
    Day t;
    t.install();
    DayFileBuilder("000026", "1232 6").item({}).write(t.b.data("ORDER1.QUE"));
    EXPECT_EQ(t.run(), 0);
    EXPECT_FALSE(std::filesystem::exists(t.b.data("VTATOT.KLV")));
  }
  {  // the filter refuses another year and touches nothing
    Day t;
    t.install();
    t.filter("25");
    edgeDay().write(t.b.data("ORDER1.QUE"));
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
    EXPECT_EQ(t.rec("VTAPLU.KLV", 1, P::kLength).single(P::salesAmount, c), 15.0f);
    EXPECT_EQ(t.rec("VTATOT.KLV", 67, D::kLength), Record(D::kLength));  // the day's totals not written
    // The clearing wrote every record it reached: the files are as long as that leaves them.
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::file_size(t.b.data("VTAHOR.KLV")), 24u * H::kLength);
    EXPECT_EQ(fs::file_size(t.b.data("VTAHO2.KLV")), (23u * 372 + 67) * HD::kLength);
    EXPECT_EQ(fs::file_size(t.b.data("VTAXME.KLV")), 1u * W::kLength);
    EXPECT_EQ(fs::file_size(t.b.data("VTAPLU.KLV")), 1u * P::kLength);
  }
  {
    Day t;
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
  cfg.beforeLine = [&](long n) {
    if (n != 6) return;  // another program edits the tax rate and the flags between two additions
    Record r = t.rec("TEMPLU.KLV", 1, 512);
    r.setSingle(ParametersRecord::taxRate, 0, 16.0f);
    r.set(ParametersRecord::batchReportFlags, "1010");
    fixture::writeRecord(t.b.data("TEMPLU.KLV"), 1, r);
  };
  t.run(cfg);
  Record r = t.rec("TEMPLU.KLV", 1, 512);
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
    t.b.keys().push(Key::chr(13));
    EXPECT_NE(t.run(), 0);
    EXPECT_NE(t.b.row(24).find("Error en los datos  6 "), std::string::npos) << t.b.row(24);
    k.expect(t);
    EXPECT_EQ(t.rec("VTATOT.KLV", 67, D::kLength), Record(D::kLength));
  }
}

}  // namespace
}  // namespace klv
