#include "shared/indexsort.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "testkit/bench.h"

namespace klv {
namespace {

TEST(IndexSort, SpecificationOfEveryMember) {
  struct Case {
    const char* program;
    const char* spec;
  };
  // Input and output name are the same, so the sort is in place. In the ECAKLV text, 12 is the
  // record length, 01 and 02 the key's start and length, and 11 the select position, one less than
  // the record length. Three members sort the same O22IND.KLV on different keys.
  const Case cases[] = {
      {"ECAKLV", R"(2\1\0\0\C:024KLV.KLV\C:024KLV.KLV\0\12\N\N\0\01\02\A\A\0\Y\D\11\2\I\E\0\0)"},
      {"ESBKLV", R"(2\1\0\0\C:025KLV.KLV\C:025KLV.KLV\0\13\N\N\0\01\03\A\A\0\Y\D\12\2\I\E\0\0)"},
      {"MROKLV", R"(2\1\0\0\C:022KLV.KLV\C:022KLV.KLV\0\14\N\N\0\01\04\A\A\0\Y\D\13\2\I\E\0\0)"},
      {"PLUKLV", R"(2\1\0\0\C:026KLV.KLV\C:026KLV.KLV\0\15\N\N\0\01\05\A\A\0\Y\D\14\2\I\E\0\0)"},
      {"CMNKLV", R"(2\1\0\0\C:061KLV.KLV\C:061KLV.KLV\0\54\N\N\0\05\07\A\A\0\Y\D\53\2\I\E\0\0)"},
      {"YETKLV", R"(2\1\0\0\C:O22IND.KLV\C:O22IND.KLV\0\40\N\N\0\01\04\A\A\0\Y\D\39\2\I\E\0\0)"},
      {"YENKLV", R"(2\1\0\0\C:O22IND.KLV\C:O22IND.KLV\0\40\N\N\0\05\24\A\A\0\Y\D\39\2\I\E\0\0)"},
      {"YGPKLV", R"(2\1\0\0\C:O22IND.KLV\C:O22IND.KLV\0\40\N\N\0\37\2\A\A\1\4\A\A\0\Y\D\39\2\I\E\0\0)"},
  };
  for (const auto& c : cases) {
    const IndexSortMember* m = indexSortMemberOf(c.program);
    ASSERT_NE(m, nullptr) << c.program;
    EXPECT_EQ(sortSpecification(*m), c.spec) << c.program;
    SortSpec parsed;
    // Reading the text back shows that its fields land where the parser looks for them. ASSERT is
    // needed because the key list is indexed below.
    ASSERT_TRUE(parseSortSpec(sortSpecification(*m), parsed)) << c.program;
    EXPECT_EQ(parsed.input, indexSortFileName(*m));
    EXPECT_EQ(parsed.output, parsed.input);
    EXPECT_EQ(parsed.recordLength, m->recordLength);
    // Only a member with keyItems has two keys: YGPKLV sorts on 37 for 2 and then on 1 for 4.
    ASSERT_EQ(parsed.keys.size(), m->keyItems.empty() ? 1u : 2u) << c.program;
    EXPECT_EQ(parsed.keys[0].start, m->keyStart);
    EXPECT_EQ(parsed.keys[0].length, m->keyLength);
    EXPECT_FALSE(parsed.keys[0].descending);
    EXPECT_EQ(parsed.keys[0].type, 'A');
    EXPECT_EQ(parsed.selectPosition, m->recordLength - 1);
  }
  // An unknown program gives null, so the result must be tested before it is dereferenced.
  EXPECT_EQ(indexSortMemberOf("VT1KLV"), nullptr);
}

TEST(IndexSort, CountAbove32767ReadsUnsigned) {
  EXPECT_EQ(unsignedCount(0), 0);
  EXPECT_EQ(unsignedCount(32767), 32767);
  // A negative 16-bit count stands for itself plus 65536: -32768 reads as 32768 and -1 as 65535.
  EXPECT_EQ(unsignedCount(static_cast<std::int16_t>(-32768)), 32768);
  EXPECT_EQ(unsignedCount(static_cast<std::int16_t>(-1)), 65535);
}

TEST(IndexSort, SortsThenReopens) {
  test::TestBench b;
  const IndexSortMember& m = *indexSortMemberOf("PLUKLV");
  auto index = b.ctx().files.openRecords(indexSortFileName(m), 15);
  std::string seen;
  bool wasOpen = true, reopened = false;
  long count = SortIndexFile(
      b.ctx(), m, *index, [&] { reopened = true; },
      [&](std::string_view spec, const Paths&) {
        seen = spec;
        wasOpen = index->isOpen();
        // The count passes 32767 on purpose: -25536 + 65536 = 40000, which the caller must get
        // back as a positive long.
        return SortResult{0, static_cast<std::int16_t>(-25536)};
      });
  EXPECT_EQ(seen, sortSpecification(m));
  EXPECT_FALSE(wasOpen);  // closed before the kit runs
  EXPECT_TRUE(reopened);
  EXPECT_EQ(count, 40000);
}

// A pick list's index on drive C:, sorted in place by the real kit.
TEST(IndexSort, SortsARealIndexFile) {
  test::TestBench b;
  const IndexSortMember& m = *indexSortMemberOf("PLUKLV");
  auto index = b.ctx().files.openRecords(indexSortFileName(m), 15);
  const char* codes[] = {"30002", "10001", "20001", "10000", "30001"};
  long n = 0;
  for (const char* code : codes) {
    // A record is 5 bytes of code, 8 of name and a 2-byte integer at offset 13, 15 in all.
    // Starting from blanks pads the six-character names, which is why two blanks follow each name
    // in the expected order.
    Record r(15, ' ');
    r.setStr(0, 5, code);
    r.setStr(5, 8, std::string("N") + code);
    r.setI16(13, 1);  // keep mark
    index->write(++n, r);
  }
  std::shared_ptr<RecordFile> reopened;
  // No sort function is passed, so the default one runs on the file.
  long count = SortIndexFile(b.ctx(), m, *index, [&] { reopened = b.ctx().files.openRecords(indexSortFileName(m), 15); });
  EXPECT_EQ(count, 5);
  ASSERT_TRUE(reopened && reopened->isOpen());
  std::string order;
  for (long r = 1; r <= reopened->recordCount(); ++r) order += reopened->read(r).str(0, 13) + "|";
  EXPECT_EQ(order, "10000N10000  |10001N10001  |20001N20001  |30001N30001  |30002N30002  |");
  // Five records of 15 bytes make 75: the sort adds no header or end mark and drops no record.
  EXPECT_EQ(b.readDriveC("026KLV.KLV").size(), 75u);
}

TEST(IndexSort, FailedSortShowsTheErrorAndEnds) {
  test::TestBench b;
  const IndexSortMember& m = *indexSortMemberOf("ECAKLV");
  // Declared outside the run so that it can still be asked, after the program has ended, whether
  // it was closed.
  std::shared_ptr<RecordFile> other;
  bool reopened = false;
  int status = b.run([&](ProgramContext& ctx) {
    other = ctx.files.openRecords("057KLV.KLV", 5);
    auto index = ctx.files.openRecords(indexSortFileName(m), 12);
    ctx.screen.locate(10, 7);
    SortIndexFile(
        ctx, m, *index, [&] { reopened = true; },
        [](std::string_view, const Paths&) { return SortResult{sorterr::NoSpace, 0}; });
    return 0;
  });
  // The program body returns 0, so another status shows that the failed sort ended the run before
  // that line.
  EXPECT_NE(status, 0);
  EXPECT_FALSE(reopened);
  EXPECT_FALSE(other->isOpen());
  std::string want = "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERFIFIQUE QUE HAYA ESPACIO SUFICIENTE 4";
  // The cursor stood at row 10, column 7; the message starts on the next row at column 1 and
  // leaves the cursor below it.
  EXPECT_EQ(b.at(11, 1, 80), want + " ");
  EXPECT_EQ(b.ctx().screen.row(), 12);
  EXPECT_EQ(b.ctx().screen.col(), 1);
}

}  // namespace
}  // namespace klv
