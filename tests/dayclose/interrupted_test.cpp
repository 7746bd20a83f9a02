// The day close stopped at any of its writes and run again leaves the files
// of one clean run.
#include <gtest/gtest.h>

#include "daydata/posbuilder.h"
#include "shared/records.h"
#include "statsdb/intklv.h"
#include "statsdb/dayslot.h"
#include "statsdb/records.h"
#include "dayclose/unattended.h"
#include "testkit/bench.h"
#include "testkit/faultloop.h"

namespace klv {
namespace {

namespace W = WaiterCardRecord;
namespace P = PluStatsRecord;

// Two cards and two PLU records in use with days of their own; a day of
// 5 March that adds three cards and four PLU records (one of them named
// from the PLU export) besides the known ones.
void prepareDayWithAdditions(const std::filesystem::path& data) {
  const DaySlot other = DaySlot::of(3, 4);
  for (long n = 1; n <= 2; ++n) {
    Record card = newWaiterCard();
    card.set(W::waiterNumber, "000" + std::to_string(n));
    card.setSingle(W::salesAmount, other.cell(), 10.0f * static_cast<float>(n));
    card.setSingle(W::salesAmount, DaySlot::of(3, 5).cell(), 99.0f);  // the day again: replaced
    fixture::writeRecord(data / "VTAXME.KLV", n, card);
    Record plu = newPluRecord();
    plu.set(P::pluCode, "1100" + std::to_string(n));
    plu.setSingle(P::salesUnits, other.cell(), 3.0f);
    fixture::writeRecord(data / "VTAPLU.KLV", n, plu);
  }
  fixture::writeRecord(data / "TEMPLU.KLV", 1, fixture::parametersRecord("CASA", "12345", 20, 20, 2, 2));
  fixture::PosMasterBuilder().employee(1, "0003", "CARMEN RUIZ").write(data / "POS-B");
  fixture::PluExportBuilder().add("21001", "ARROZ NEGRO", "ARROZ").write(data / "ASC-B");
  fixture::DayFileBuilder d("030526");
  d.check({.hour = "13", .waiter = "0001", .checkValue = "80"});
  d.item({.hour = "13", .waiter = "0001", .plu = "11001", .quantity = "2", .amount = "30"});
  d.item({.hour = "13", .waiter = "0003", .plu = "21001", .quantity = "1", .amount = "25"});
  d.check({.hour = "14", .waiter = "0003", .shortName = "CARMEN", .checkValue = "60"});
  d.item({.hour = "14", .waiter = "0004", .plu = "21002", .itemText = "FLAN", .quantity = "3", .amount = "12"});
  d.item({.hour = "00", .waiter = "0002", .plu = "31001", .quantity = "1", .amount = "8", .voidMark = "V"});
  d.item({.hour = "21", .waiter = "0005", .plu = "31002", .quantity = "2", .amount = "6", .shortNameMark = "1"});
  d.item({.hour = "21", .waiter = "0005", .plu = "95000", .amount = "1"});
  d.write(data / "ORDER1.QUE");
}

struct DayCloseTarget : test::FaultTarget {
  test::Unattended u;
  DayCloseTarget() { prepareDayWithAdditions(u.paths.data); }
  void run() override { runInContext(u.ctx, IntklvMain); }
  std::filesystem::path dataDirectory() override { return u.paths.data; }
};

TEST(DayClose, StoppedAtAnyWriteAndRunAgainGivesTheFilesOfOneCleanRun) {
  test::ExpectEveryStopRerunsToTheCleanFiles([] { return std::make_unique<DayCloseTarget>(); });
}

}  // namespace
}  // namespace klv
