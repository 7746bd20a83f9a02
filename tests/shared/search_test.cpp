/*
 * Checks the search for a waiter or PLU record by code. Records 1 up to a given count are
 * considered, and the first one with status 0 and an equal code gives its number and short name.
 * Without a match the found number becomes 0 and the short name keeps its earlier text. The test
 * files are built byte by byte, so the searches are checked against the layout itself.
 */
#include "shared/search.h"

#include <gtest/gtest.h>

#include "testkit/bench.h"

namespace klv {
namespace {

struct Card {
  // 0 marks a record in use; the cards with 255 or 1 must be passed over.
  std::uint8_t status;
  std::string code, shortName;
};

// Builds the records byte by byte as the statistics files lay them out: status,
// code, a 24-character name, an 8-character short name.
std::shared_ptr<RecordFile> writeCards(test::TestBench& b, const char* file, std::size_t length,
                                       std::size_t codeWidth, const std::vector<Card>& cards) {
  auto f = b.ctx().files.openRecords(file, length);
  long n = 0;
  for (const auto& c : cards) {
    Record r(length, 0);
    r.setByte(0, c.status);
    r.setStr(1, static_cast<std::uint32_t>(codeWidth), c.code);
    // The long name differs from the short one, so a search that returned the wrong field would be
    // noticed.
    r.setStr(static_cast<std::uint32_t>(1 + codeWidth), 24, "LONG NAME " + c.shortName);
    r.setStr(static_cast<std::uint32_t>(25 + codeWidth), 8, c.shortName);
    f->write(++n, r);
  }
  return f;
}

struct SearchCase {
  std::string code;
  // How many records the search may look at, which can be fewer than the file holds: with 4, the
  // card in record 5 is not found.
  long count;
  long found;
  std::string shortName;  // "-" = left as it was
};

TEST(Search, WaiterCardFirstMatchInUseOnly) {
  test::TestBench b;
  auto f = writeCards(b, "VTAXME.KLV", 7552, 4, {{0, "0012", "ANA"},
                                          {255, "0007", "BORRADO"},
                                          {0, "0007", "LUIS"},
                                          {0, "0007", "PEDRO"},
                                          {0, "0009", "MAS ALLA"}});
  const SearchCase cases[] = {
      {"0007", 5, 3, "LUIS    "},  // the deleted card and the later duplicate are passed over
      {"0012", 5, 1, "ANA     "},
      {"0009", 4, 0, "-"},  // beyond the count
      {"0009", 5, 5, "MAS ALLA"},
      {"0012", 0, 0, "-"},
      {"7", 5, 0, "-"},  // not padded: never equal
      {"0008", 5, 0, "-"},
  };
  for (const auto& c : cases) {
    // 99 and "previous" are values no search here yields, which tells a field that was written
    // from one left alone.
    RecordSearchFields s{c.code, c.count, 99, "previous"};
    FindWaiterRecord(*f, s);
    EXPECT_EQ(s.foundRecord, c.found) << c.code << " / " << c.count;
    EXPECT_EQ(s.foundShortName, c.shortName == "-" ? "previous" : c.shortName) << c.code;
  }
}

TEST(Search, PluRecordByFullCode) {
  test::TestBench b;
  // Codes fill five bytes, so "12" does not equal the stored "12   ", while "12   " does. Code
  // 20001 is found in record 4 because record 3 is not in use; with a count of 3 nothing is left
  // to find.
  auto f = writeCards(b, "VTAPLU.KLV", 6016, 5, {{0, "12   ", "CAFE"}, {0, "12001", "TE"}, {1, "20001", "VIEJO"}, {0, "20001", "PAN"}});
  const SearchCase cases[] = {
      {"12", 4, 0, "-"},
      {"12   ", 4, 1, "CAFE    "},
      {"12001", 4, 2, "TE      "},
      {"20001", 4, 4, "PAN     "},
      {"20001", 3, 0, "-"},
  };
  for (const auto& c : cases) {
    RecordSearchFields s{c.code, c.count, 99, "previous"};
    FindPluRecord(*f, s);
    EXPECT_EQ(s.foundRecord, c.found) << c.code;
    EXPECT_EQ(s.foundShortName, c.shortName == "-" ? "previous" : c.shortName) << c.code;
  }
}

TEST(Search, EmptyFileFindsNothing) {
  test::TestBench b;
  auto f = b.ctx().files.openRecords(WaiterCardLead::kFile, WaiterCardLead::kLength);
  // The count claims ten records though none was written, and the old found number 7 must still be
  // replaced by 0.
  RecordSearchFields s{"0001", 10, 7, ""};
  FindWaiterRecord(*f, s);
  EXPECT_EQ(s.foundRecord, 0);
}

// These offsets must agree with the arithmetic in writeCards: a code of width 4 puts the names at
// 5 and 29, a code of width 5 at 6 and 30.
TEST(Search, LeadingFieldsOfTheStatisticsRecords) {
  EXPECT_EQ(WaiterCardLead::waiterNumber.offset, 1u);
  EXPECT_EQ(WaiterCardLead::name.offset, 5u);
  EXPECT_EQ(WaiterCardLead::shortName.offset, 29u);
  EXPECT_EQ(WaiterCardLead::shortName.end(), 37u);
  EXPECT_EQ(PluStatsLead::pluCode.offset, 1u);
  EXPECT_EQ(PluStatsLead::name.offset, 6u);
  EXPECT_EQ(PluStatsLead::shortName.offset, 30u);
  EXPECT_EQ(PluStatsLead::shortName.end(), 38u);
}

}  // namespace
}  // namespace klv
