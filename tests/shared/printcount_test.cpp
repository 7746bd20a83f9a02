/*
 * Checks how a printout is cut into pages of fifty detail lines by comparing the exact bytes the
 * bench printer received. The fixture keeps one printer and one PrintoutState; its lines() calls
 * CountPrintLine ahead of each detail line, so a header printed by the callback lands before the
 * line that opened the page. BeginPrintout, called between two runs, shows which counters a
 * restart keeps.
 */
#include "shared/printcount.h"

#include <gtest/gtest.h>

#include "testkit/bench.h"

namespace klv {
namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct CounterFixture : ::testing::Test {
  test::TestBench b;
  PrintoutState st;
  Printer& pr() { return b.ctx().printer; }
  void header() { pr().printLine("HOJA" + std::to_string(st.pageNumber)); }
  // Counts and prints n detail lines.
  void lines(int n) {
    for (int i = 0; i < n; ++i) {
      CountPrintLine(pr(), st, [&] { header(); });
      pr().printLine("L");
    }
  }
};

TEST_F(CounterFixture, FiftyLinesAPageAndNoFormFeedBeforeTheFirst) {
  lines(50);
  EXPECT_EQ(b.printer().bytes(), "HOJA1\r\n" + repeat("L\r\n", 50));
  EXPECT_EQ(st.printLineCount, 50);
  lines(1);  // the 51st call starts page 2
  EXPECT_EQ(b.printer().bytes(), "HOJA1\r\n" + repeat("L\r\n", 50) + "\f\r\nHOJA2\r\nL\r\n");
  EXPECT_EQ(st.pageNumber, 2);
  EXPECT_EQ(st.printoutPages, 2);
  EXPECT_EQ(st.printLineCount, 1);
  EXPECT_EQ(st.printStarted, 1);
}

TEST_F(CounterFixture, PageNumberOnlyRestartContinuesTheCount) {
  lines(51);
  b.printer().clear();
  // The page number drops to 0 but the line count stays at 1, so 49 more lines fill the page
  // without a header. The next call makes the number 1, hence HOJA1 on what printoutPages counts
  // as the third page.
  BeginPrintout(st, PrintoutRestart::PageNumberOnly);
  EXPECT_EQ(st.pageNumber, 0);
  lines(49);  // page 2 of the run still has room for 49 lines
  EXPECT_EQ(b.printer().bytes(), repeat("L\r\n", 49));
  lines(1);
  EXPECT_EQ(b.printer().bytes(), repeat("L\r\n", 49) + "\f\r\nHOJA1\r\nL\r\n");
  EXPECT_EQ(st.printoutPages, 3);
}

// The option list and the rankings: a second printout has its header on page 1.
TEST_F(CounterFixture, SecondPrintoutStartsAgainOnPage1) {
  for (const char* program : {"CMNKLV", "VP3KLV", "VM7KLV"}) {
    SCOPED_TRACE(program);
    // The three passes share one fixture, so each has to start from a fresh state.
    st = {};
    lines(51);
    b.printer().clear();
    BeginPrintout(st, printoutRestartOf(program));
    lines(2);
    EXPECT_EQ(b.printer().bytes(), "HOJA1\r\nL\r\nL\r\n");
    EXPECT_EQ(st.printoutPages, 1);
    EXPECT_EQ(st.printLineCount, 2);
  }
}

TEST(PageFill, PrintsThatManyEmptyLines) {
  test::TestBench b;
  PrintPageFill(b.ctx().printer, 17);
  EXPECT_EQ(b.printer().bytes(), repeat("\r\n", 17));
  b.printer().clear();
  PrintPageFill(b.ctx().printer, 0);
  // A negative count prints nothing, like zero.
  PrintPageFill(b.ctx().printer, -3);
  EXPECT_EQ(b.printer().bytes(), "");
}

}  // namespace
}  // namespace klv
