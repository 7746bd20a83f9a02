// ADAKLV over two days stopped at any write and run again over the same days
// leaves the files of one clean run.
#include <gtest/gtest.h>

#include "daydata/posbuilder.h"
#include "previousdays/fixture.h"
#include "shared/records.h"
#include "statsdb/previousdays.h"
#include "testkit/faultloop.h"

namespace klv {
namespace {

// A day of March 2026 that adds the cards and PLU records of its own codes
// and meets those of the other day.
std::string dayAdding(const std::string& dd, const std::string& own, const std::string& other) {
  fixture::DayFileBuilder d("03" + dd + "26");
  d.check({.hour = "13", .waiter = "00" + own + own, .checkValue = "50"});
  d.item({.hour = "13", .waiter = "00" + own + own, .plu = "2100" + own, .quantity = "2", .amount = "30"});
  d.item({.hour = "14", .waiter = "00" + other + other, .plu = "2100" + other, .amount = "5"});
  d.item({.hour = "14", .waiter = "00" + own + "9", .plu = "3100" + own, .amount = "9", .voidMark = "V"});
  return d.bytes();
}

struct RangeTarget : test::FaultTarget {
  test::TestBench b;
  RangeTarget() {
    test::prepareMenuProgram(b, fixture::parametersRecord("LA FONDA", "     ", 50, 50, 0, 0));
    test::useInProcessInterface(b);
    test::makeArchive(b.paths().root / "ORDERS" / "ORDE0305.ZIP", "ORDE0305.QUE", dayAdding("05", "1", "2"), true);
    test::makeArchive(b.paths().root / "ORDERS" / "ORDE0306.ZIP", "ORDE0306.QUE", dayAdding("06", "2", "1"), true);
  }
  void run() override {
    while (b.keys().remaining() > 0) b.keys().waitKey();  // what a stopped run left unread
    b.keys().type("0305");
    b.keys().type("0306");
    b.keys().push(test::enter());  // no year filter
    b.keys().push(test::enter());  // ORDERS
    b.keys().push(test::f1());
    for (int i = 0; i < 4; ++i) b.keys().push(test::enter());  // the keys after the children's errors
    b.run(AdaklvMain);
  }
  std::filesystem::path dataDirectory() override { return b.paths().data; }
};

TEST(Adaklv, StoppedAtAnyWriteAndRunAgainOverTheSameDaysGivesTheFilesOfOneCleanRun) {
  test::ExpectEveryStopRerunsToTheCleanFiles([] { return std::make_unique<RangeTarget>(); });
}

}  // namespace
}  // namespace klv
