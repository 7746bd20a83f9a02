/*
 * Checks how backslash-separated sort specifications are parsed and how files of fixed-length
 * records are sorted by them. The parser tests call parseSortSpec alone, while the SortKitTest
 * cases write records to drive C:, hand runSortKit a specification, and then look at the returned
 * error and count and at the file itself. The last test parses a specification, passes it with
 * bytes in memory to sortedOrder, and compares the result with std::stable_sort. Positions in a
 * specification count from 1 but Record's setters take offsets from 0, so the two numbers for one
 * field differ by one.
 */
#include "platform/sortkit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

#include "platform/record.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using test::readHostFile;
using test::TempDir;

// Gives the same name as input and output, so the sort is in place. The tail must begin with a
// backslash, since nothing is put between it and the second name.
std::string spec(const std::string& file, const std::string& tail) {
  return "2\\1\\0\\0\\" + file + "\\" + file + tail;
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the caller goes on to sort or read it. Binary mode keeps the record
// bytes unchanged.
void writeHost(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The tail is what follows the two file names; the fields after it are the values the parser must
// produce from it.
struct SpecCase {
  const char* name;
  std::string tail;
  int recordLength;
  std::vector<SortKey> keys;
  int selectPosition;
};

// Compares position by position, because the sequence of the keys is their priority: units then
// amount is a different sort from amount then units.
bool sameKeys(const std::vector<SortKey>& a, const std::vector<SortKey>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].start != b[i].start || a[i].length != b[i].length || a[i].descending != b[i].descending ||
        a[i].type != b[i].type)
      return false;
  return true;
}

TEST(SortSpecParse, EveryCallersSpecification) {
  // A key is four fields: start, length, order, type. In the first row 01\02\A\A becomes {1, 2,
  // ascending, text}, the 0 after it ends the key list, and the 11 further on is the position of
  // the two-byte mark, which fills bytes 11 and 12 of the 12-byte record. Numbers come with and
  // without leading zeros. In 42\8\D\D the first D is descending and the second is double.
  const std::vector<SpecCase> cases = {
      {"C:024KLV.KLV", "\\0\\12\\N\\N\\0\\01\\02\\A\\A\\0\\Y\\D\\11\\2\\I\\E\\0\\0", 12, {{1, 2, false, 'A'}}, 11},
      {"C:025KLV.KLV", "\\0\\13\\N\\N\\0\\01\\03\\A\\A\\0\\Y\\D\\12\\2\\I\\E\\0\\0", 13, {{1, 3, false, 'A'}}, 12},
      {"C:022KLV.KLV", "\\0\\14\\N\\N\\0\\01\\04\\A\\A\\0\\Y\\D\\13\\2\\I\\E\\0\\0", 14, {{1, 4, false, 'A'}}, 13},
      {"C:026KLV.KLV", "\\0\\15\\N\\N\\0\\01\\05\\A\\A\\0\\Y\\D\\14\\2\\I\\E\\0\\0", 15, {{1, 5, false, 'A'}}, 14},
      {"C:061KLV.KLV", "\\0\\54\\N\\N\\0\\05\\07\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0\\0", 54, {{5, 7, false, 'A'}}, 53},
      // High movers: units (single) then amount (double), both descending.
      {"C:D08IND.KLV", "\\0\\53\\N\\N\\0\\38\\4\\D\\S\\42\\8\\D\\D\\0\\Y\\D\\52\\2\\I\\E\\0\\0", 53,
       {{38, 4, true, 'S'}, {42, 8, true, 'D'}}, 52},
      // Productivity: amount then units.
      {"C:A09IND.KLV", "\\0\\53\\N\\N\\0\\42\\8\\D\\D\\38\\4\\D\\S\\0\\Y\\D\\52\\2\\I\\E\\0\\0", 53,
       {{42, 8, true, 'D'}, {38, 4, true, 'S'}}, 52},
      // Waiter list by group, then number.
      {"C:O22IND.KLV", "\\0\\40\\N\\N\\0\\37\\2\\A\\A\\1\\4\\A\\A\\0\\Y\\D\\39\\2\\I\\E\\0\\0", 40,
       {{37, 2, false, 'A'}, {1, 4, false, 'A'}}, 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SortSpec s;
    ASSERT_TRUE(parseSortSpec(spec(c.name, c.tail), s));
    EXPECT_EQ(s.input, c.name);
    EXPECT_EQ(s.output, c.name);
    EXPECT_EQ(s.recordLength, c.recordLength);
    EXPECT_TRUE(sameKeys(s.keys, c.keys));
    EXPECT_EQ(s.selectPosition, c.selectPosition);
  }
}

TEST(SortSpecParse, MalformedSpecificationsAreRefused) {
  // The baseline has to parse first; otherwise the variations of it below could be refused for a
  // reason they share with it, and would prove nothing.
  const std::string ok = "\\0\\12\\N\\N\\0\\01\\02\\A\\A\\0\\Y\\D\\11\\2\\I\\E\\0\\0";
  SortSpec s;
  ASSERT_TRUE(parseSortSpec(spec("X.KLV", ok), s));
  // The limits are missed by one byte: key 11\03 would cover bytes 11 to 13 of a 12-byte record,
  // and a mark at 12 would cover 12 and 13. In the key cut short, the 0 that should end the list
  // stands where the type belongs. The last entry adds only a backslash, so even one empty extra
  // field is refused.
  const std::vector<std::string> bad = {
      "",
      "2\\1\\0\\0\\X.KLV",
      "3\\1\\0\\0\\X.KLV\\X.KLV" + ok,                                           // head
      "2\\1\\0\\0\\\\X.KLV" + ok,                                                // no input name
      spec("X.KLV", "\\0\\0\\N\\N\\0\\01\\02\\A\\A\\0\\Y\\D\\11\\2\\I\\E\\0\\0"),  // record length 0
      spec("X.KLV", "\\0\\1x\\N\\N\\0\\01\\02\\A\\A\\0\\Y\\D\\11\\2\\I\\E\\0\\0"),
      spec("X.KLV", "\\0\\12\\N\\N\\0\\0\\Y\\D\\11\\2\\I\\E\\0\\0"),             // no key
      spec("X.KLV", "\\0\\12\\N\\N\\0\\11\\03\\A\\A\\0\\Y\\D\\11\\2\\I\\E\\0\\0"),  // key past the record
      spec("X.KLV", "\\0\\12\\N\\N\\0\\01\\02\\X\\A\\0\\Y\\D\\11\\2\\I\\E\\0\\0"),  // order
      spec("X.KLV", "\\0\\12\\N\\N\\0\\01\\02\\A\\Q\\0\\Y\\D\\11\\2\\I\\E\\0\\0"),  // type
      spec("X.KLV", "\\0\\12\\N\\N\\0\\01\\02\\A\\S\\0\\Y\\D\\11\\2\\I\\E\\0\\0"),  // single of 2 bytes
      spec("X.KLV", "\\0\\12\\N\\N\\0\\01\\02\\A\\0\\Y\\D\\11\\2\\I\\E\\0\\0"),     // key cut short
      spec("X.KLV", "\\0\\12\\N\\N\\0\\01\\02\\A\\A\\0\\Y\\D\\12\\2\\I\\E\\0\\0"),  // mark past the end
      spec("X.KLV", "\\0\\12\\N\\N\\0\\01\\02\\A\\A\\0\\Y\\D\\11\\2\\I\\E\\0"),     // tail cut short
      spec("X.KLV", ok + "\\"),
  };
  for (const auto& b : bad) EXPECT_FALSE(parseSortSpec(b, s)) << b;
}

// A file of records built field by field on drive C:.
class SortKitTest : public ::testing::Test {
 protected:
  // Must stay declared before paths, which is initialised from it. GoogleTest builds a new fixture
  // for each test, so a test that counts the entries of drive C: sees only its own files.
  TempDir dir;
  Paths paths = Paths::under(dir.path());
  // Takes the name without the drive: "C:026KLV.KLV" in a specification is file("026KLV.KLV")
  // here.
  fs::path file(const std::string& leaf) const { return paths.driveC / leaf; }

  // Records of 15 bytes: code 5, name 8, keep mark 2 (the PLU pick list).
  static std::string pluRecord(const std::string& code, const std::string& name, std::int16_t mark = 1) {
    // Offsets 0 and 13 here are positions 1 and 14 in pluTail. Short names are padded with blanks
    // to 8 bytes, which is why the expected names below carry trailing blanks.
    Record r(15);
    r.setStr(0, 5, code);
    r.setStr(5, 8, name);
    r.setI16(13, mark);
    return std::string(r.bytes().begin(), r.bytes().end());
  }
  // Records of 53 bytes: tag at 1, units (single) at 38, amount (double) at 42, mark at 52.
  static std::string rankRecord(const std::string& tag, float units, double amount) {
    // Filled with blanks so that the bytes between the fields are the same in every record built
    // here.
    Record r(53, ' ');
    r.setStr(0, 4, tag);
    r.setSingle(37, units);
    r.setDouble(41, amount);
    r.setI16(51, 1);
    return std::string(r.bytes().begin(), r.bytes().end());
  }
  // Steps through the bytes one record length at a time and keeps the start of each step. To read
  // a field further inside the record, the caller cuts the front off first, as the text key test
  // does. The length must be above 0, or the loop would not advance.
  static std::vector<std::string> tags(const std::string& bytes, std::size_t length, std::size_t tagLength) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < bytes.size(); at += length) out.push_back(bytes.substr(at, tagLength));
    return out;
  }
};

// Records of 15 bytes, one ascending text key on bytes 1 to 5, and the keep mark at 14.
const std::string pluTail = "\\0\\15\\N\\N\\0\\01\\05\\A\\A\\0\\Y\\D\\14\\2\\I\\E\\0\\0";

TEST_F(SortKitTest, TextKeySortsBytewiseUnsignedAndStable) {
  // The literal is split after \x82 because a hex escape takes in every hex digit that follows,
  // zeros included. As a signed char 0x82 is negative and would sort first; the test expects it
  // last. The two 00030 records tie and must come out in the order written.
  std::string bytes = pluRecord("00030", "first") + pluRecord("\x82" "0000", "high") + pluRecord("00010", "ten") +
                      pluRecord("00030", "second") + pluRecord("0002 ", "two");
  writeHost(file("026KLV.KLV"), bytes);
  auto r = runSortKit(spec("C:026KLV.KLV", pluTail), paths);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.count, 5);
  auto sorted = readHostFile(file("026KLV.KLV"));
  ASSERT_EQ(sorted.size(), bytes.size());
  // Dropping the first 5 bytes makes each 15-byte step land on a name instead of a code.
  EXPECT_EQ(tags(sorted.substr(5), 15, 8), (std::vector<std::string>{"ten     ", "two     ", "first   ",
                                                                      "second  ", "high    "}));
}

TEST_F(SortKitTest, NumericKeysInBothOrdersKeepTiesInOrder) {
  // Records a and e agree in both numbers, so they tie in every case and a must stay ahead of e.
  // This holds in descending order too: units 5 gives a, c, e both ways, so a descending sort
  // cannot be an ascending result read backwards.
  const std::string bytes = rankRecord("a", 5.0f, 10.0) + rankRecord("b", -2.5f, 7.0) + rankRecord("c", 5.0f, 300.0) +
                            rankRecord("d", 40.0f, -1.0) + rankRecord("e", 5.0f, 10.0) + rankRecord("f", 0.0f, 7.0);
  struct Case {
    std::string keys;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"38\\4\\D\\S\\", {"d", "a", "c", "e", "f", "b"}},
      {"38\\4\\A\\S\\", {"b", "f", "a", "c", "e", "d"}},
      {"42\\8\\D\\D\\", {"c", "a", "e", "b", "f", "d"}},
      {"42\\8\\A\\D\\", {"d", "b", "f", "a", "e", "c"}},
      // Units descending, then amount descending (the high movers).
      {"38\\4\\D\\S\\42\\8\\D\\D\\", {"d", "c", "a", "e", "f", "b"}},
      // Amount descending, then units descending (the productivity lists).
      {"42\\8\\D\\D\\38\\4\\D\\S\\", {"c", "a", "e", "f", "b", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    writeHost(file("D08IND.KLV"), bytes);
    // The keys end in a backslash, so the 0 that follows becomes the field that closes the key
    // list.
    auto r = runSortKit(spec("C:D08IND.KLV", "\\0\\53\\N\\N\\0\\" + c.keys + "0\\Y\\D\\52\\2\\I\\E\\0\\0"), paths);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.count, 6);
    auto got = tags(readHostFile(file("D08IND.KLV")), 53, 1);
    EXPECT_EQ(got, c.order);
  }
}

// -0 and 0 are equal, and so are two NaNs of other bits; NaN sorts after every
// number, infinities included (first in a descending sort).
TEST_F(SortKitTest, ZerosNansAndInfinitiesInBothOrders) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  float otherNan;
  // The bits are copied in with memcpy because the test needs this exact sign and payload, which
  // quiet_NaN() does not give.
  const std::uint32_t otherNanBits = 0xFFC00001u;  // negative, another payload
  std::memcpy(&otherNan, &otherNanBits, 4);
  // 1e-45f becomes the smallest float above zero, so a sort that flushed such values to zero would
  // tie d with p and m. The order written here also decides the ties: p before m and n before N,
  // in both directions.
  const std::vector<std::pair<std::string, float>> values = {
      {"n", nan}, {"p", 0.0f}, {"i", inf}, {"m", -0.0f}, {"d", 1e-45f}, {"N", otherNan}, {"j", -inf}, {"t", -3.0f}};
  std::string bytes;
  // The same value goes into the single and the double, so the expected orders for the two key
  // types are identical.
  for (const auto& [tag, v] : values) bytes += rankRecord(tag, v, static_cast<double>(v));
  struct Case {
    std::string keys;
    std::vector<std::string> order;
  };
  for (const Case& c : std::vector<Case>{
           {"38\\4\\A\\S\\", {"j", "t", "p", "m", "d", "i", "n", "N"}},
           {"38\\4\\D\\S\\", {"n", "N", "i", "d", "p", "m", "t", "j"}},
           {"42\\8\\A\\D\\", {"j", "t", "p", "m", "d", "i", "n", "N"}},
           {"42\\8\\D\\D\\", {"n", "N", "i", "d", "p", "m", "t", "j"}},
       }) {
    SCOPED_TRACE(c.keys);
    writeHost(file("D08IND.KLV"), bytes);
    auto r = runSortKit(spec("C:D08IND.KLV", "\\0\\53\\N\\N\\0\\" + c.keys + "0\\Y\\D\\52\\2\\I\\E\\0\\0"), paths);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(tags(readHostFile(file("D08IND.KLV")), 53, 1), c.order);
  }
}

TEST_F(SortKitTest, SeveralTextKeysAndCaselessFileName) {
  // Waiter list records of 40 bytes: number at 1, group at 37, mark at 39.
  auto rec = [](const std::string& number, const std::string& group) {
    Record r(40, ' ');
    r.setStr(0, 4, number);
    r.setStr(36, 2, group);
    r.setI16(38, 1);
    return std::string(r.bytes().begin(), r.bytes().end());
  };
  // The file is stored in lower case while the specification names it in upper case. Within group
  // 02 number 0009 is written before 0005, so only the second key can put 0005 first.
  writeHost(file("o22ind.klv"), rec("0009", "02") + rec("0001", "03") + rec("0005", "02") + rec("0002", "01"));
  auto r = runSortKit(spec("C:O22IND.KLV", "\\0\\40\\N\\N\\0\\37\\2\\A\\A\\1\\4\\A\\A\\0\\Y\\D\\39\\2\\I\\E\\0\\0"),
                      paths);
  ASSERT_EQ(r.error, 0);
  // Read back under the lower-case name, which must still be the file's name after the sort.
  EXPECT_EQ(tags(readHostFile(file("o22ind.klv")), 40, 4),
            (std::vector<std::string>{"0002", "0005", "0009", "0001"}));
  // Sorted in place: no second file under the upper-case name.
  EXPECT_EQ(std::distance(fs::directory_iterator(paths.driveC), fs::directory_iterator{}), 1);
}

TEST_F(SortKitTest, SelectionDropsRecordsWithoutTheMarkOne) {
  // The mark is compared as a whole 16-bit number: 257 is 0x0101, whose low byte is 1, and a test
  // of that byte alone would keep the record. The count returned covers the records kept, 2 of 5.
  writeHost(file("026KLV.KLV"), pluRecord("00003", "keep3") + pluRecord("00001", "zero", 0) +
                                    pluRecord("00002", "keep2") + pluRecord("00000", "two", 2) +
                                    pluRecord("00004", "big", 257));
  auto r = runSortKit(spec("C:026KLV.KLV", pluTail), paths);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(readHostFile(file("026KLV.KLV")), pluRecord("00002", "keep2") + pluRecord("00003", "keep3"));
}

// Zero bytes are a whole number of records, so this is a success with count 0 and not a length
// error.
TEST_F(SortKitTest, EmptyFileSortsToNoRecords) {
  writeHost(file("026KLV.KLV"), "");
  auto r = runSortKit(spec("C:026KLV.KLV", pluTail), paths);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.count, 0);
}

TEST_F(SortKitTest, CountAboveInt16ComesBackNegativeAndLargeSortsStayStable) {
  // Records of 5 bytes: a key byte, the record's original number, the keep mark.
  const int n = 40000;
  std::string bytes;
  for (int i = 0; i < n; ++i) {
    Record r(5);
    // Since 7 is odd, i * 7 runs through all 256 byte values in every 256 records: i = 0 gives
    // 255, i = 1 gives 248, i = 37 gives 252. Each key therefore occurs about 156 times, scattered
    // over the file, which gives stability plenty of ties to prove.
    r.setByte(0, static_cast<std::uint8_t>(255 - (i * 7) % 256));
    // Numbers above 32767 are stored as negative values; the cast to uint16_t in the check below
    // brings back 0 to 39999.
    r.setI16(1, static_cast<std::int16_t>(i));
    r.setI16(3, 1);
    bytes.append(r.bytes().begin(), r.bytes().end());
  }
  writeHost(file("BIG.KLV"), bytes);
  auto r = runSortKit(spec("C:BIG.KLV", "\\0\\5\\N\\N\\0\\1\\1\\A\\A\\0\\Y\\D\\4\\2\\I\\E\\0\\0"), paths);
  ASSERT_EQ(r.error, 0);
  EXPECT_LT(r.count, 0);
  // The count is a 16-bit number, so 40000 comes back as 40000 - 65536 = -25536. A caller that
  // needs the true count has to add 65536 to a negative one.
  EXPECT_EQ(r.count + 65536, n);
  auto sorted = readHostFile(file("BIG.KLV"));
  ASSERT_EQ(sorted.size(), bytes.size());
  // Comparing neighbours is enough to prove the whole order. For equal key bytes the original
  // numbers must rise strictly, so a record written twice in a row fails as well as a swapped
  // pair.
  for (std::size_t at = 5; at < sorted.size(); at += 5) {
    Record prev(std::vector<std::uint8_t>(sorted.begin() + at - 5, sorted.begin() + at));
    Record cur(std::vector<std::uint8_t>(sorted.begin() + at, sorted.begin() + at + 5));
    ASSERT_LE(prev.byte(0), cur.byte(0)) << at;
    if (prev.byte(0) == cur.byte(0)) {
      ASSERT_LT(static_cast<std::uint16_t>(prev.i16(1)), static_cast<std::uint16_t>(cur.i16(1))) << at;
    }
  }
}

TEST_F(SortKitTest, FailedSortLeavesTheFileAsItWas) {
  const std::string original = pluRecord("00009", "nine") + pluRecord("00001", "one");
  struct Case {
    const char* what;
    std::string contents;  // of 026KLV.KLV
    std::string specification;
    std::int16_t error;
  };
  // The bad length is 33 bytes, two records of 15 and 3 bytes over. In the missing input case the
  // output name is an existing file, which must not be emptied or replaced before the input is
  // known to be there.
  const std::vector<Case> cases = {
      {"malformed", original, spec("C:026KLV.KLV", "\\0\\15\\N\\N\\0\\01\\05\\A\\A\\0\\Y\\D\\14\\2\\I"),
       sorterr::BadSpec},
      {"length not a multiple", original + "xyz", spec("C:026KLV.KLV", pluTail), sorterr::BadLength},
      {"missing input", original, "2\\1\\0\\0\\C:MISSING.KLV\\C:026KLV.KLV" + pluTail, sorterr::NoInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeHost(file("026KLV.KLV"), c.contents);
    auto r = runSortKit(c.specification, paths);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(readHostFile(file("026KLV.KLV")), c.contents);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(paths.driveC), fs::directory_iterator{}), 1);
  }
}

// The target holds valid records that are out of order, so a sort that followed the link would
// either report success or change them. The link itself must survive too, not be replaced by a
// sorted file.
TEST_F(SortKitTest, AWorkFileThatIsALinkIsNotRead) {
  const std::string elsewhere = pluRecord("00009", "nine") + pluRecord("00001", "one");
  const fs::path target = dir.path() / "elsewhere.KLV";
  writeHost(target, elsewhere);
  fs::create_symlink(target, file("026KLV.KLV"));
  auto r = runSortKit(spec("C:026KLV.KLV", pluTail), paths);
  EXPECT_EQ(r.error, sorterr::NoInput);
  EXPECT_EQ(readHostFile(target), elsewhere);
  EXPECT_TRUE(fs::is_symlink(file("026KLV.KLV")));
}

TEST_F(SortKitTest, FileAlreadyInOrderIsLeftInPlace) {
  struct Case {
    const char* what;
    std::string contents, sorted;
    std::int16_t count;
    bool samefile;
  };
  const std::string one = pluRecord("00001", "one"), nine = pluRecord("00009", "nine");
  // The middle case is in order already but still has to be rewritten, because the record with
  // mark 0 must go; the count is 2, not 3.
  const std::vector<Case> cases = {
      {"in order", one + nine, one + nine, 2, true},
      {"in order with a record the selection drops", one + pluRecord("00005", "five", 0) + nine, one + nine, 2, false},
      {"out of order", nine + one, one + nine, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeHost(file("026KLV.KLV"), c.contents);
    struct stat st0{}, st1{};
    ASSERT_EQ(::stat(file("026KLV.KLV").c_str(), &st0), 0);
    auto r = runSortKit(spec("C:026KLV.KLV", pluTail), paths);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(readHostFile(file("026KLV.KLV")), c.sorted);
    ASSERT_EQ(::stat(file("026KLV.KLV").c_str(), &st1), 0);
    // The inode number tells whether the file was left alone or another one was put in its place,
    // which equal contents could not show.
    EXPECT_EQ(st0.st_ino == st1.st_ino, c.samefile);
  }
}

TEST_F(SortKitTest, FailedWriteKeepsBothFiles) {
  // The output name is a directory: the sorted file cannot be renamed over it.
  const std::string original = pluRecord("00009", "nine") + pluRecord("00001", "one");
  writeHost(file("026KLV.KLV"), original);
  // With a directory under the output name the sort itself can succeed and only the last step
  // fails. The entry count of 2 below is the input and this directory, so no temporary file may
  // remain.
  fs::create_directory(file("OUT.KLV"));
  auto r = runSortKit("2\\1\\0\\0\\C:026KLV.KLV\\C:OUT.KLV" + pluTail, paths);
  EXPECT_EQ(r.error, sorterr::WriteFailed);
  EXPECT_EQ(readHostFile(file("026KLV.KLV")), original);
  EXPECT_TRUE(fs::is_directory(file("OUT.KLV")));
  EXPECT_EQ(std::distance(fs::directory_iterator(paths.driveC), fs::directory_iterator{}), 2);
}

TEST_F(SortKitTest, SeparateOutputFileLeavesTheInput) {
  const std::string original = pluRecord("00009", "nine") + pluRecord("00001", "one");
  writeHost(file("026KLV.KLV"), original);
  auto r = runSortKit("2\\1\\0\\0\\C:026KLV.KLV\\C:OUT.KLV" + pluTail, paths);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(readHostFile(file("026KLV.KLV")), original);
  EXPECT_EQ(readHostFile(file("OUT.KLV")), pluRecord("00001", "one") + pluRecord("00009", "nine"));
}


// The order of the kit against a plain stable sort by the same keys, over
// keys that differ in few bits (one word does) and in many (two words do),
// text and numbers, in both directions, with many ties.
TEST(SortedOrder, IsTheStableOrderOfTheKeysWhateverTheirSpread) {
  // 53-byte ranking records: a text at 1 (4 bytes), a single at 38, a double at 42, the mark at 52.
  struct Case {
    const char* what;
    std::string keys;
    // Each case draws its numbers through these two functions, which decide how widely the key
    // values are spread and how many ties there are.
    std::function<float(std::mt19937&)> units;
    std::function<double(std::mt19937&)> amount;
  };
  // Gives whole numbers from 0 to most - 1, so whole(1) is always 0 and makes the key alike in
  // every record.
  auto whole = [](int most) { return [most](std::mt19937& g) { return static_cast<float>(g() % most); }; };
  auto wholeD = [](int most) { return [most](std::mt19937& g) { return static_cast<double>(g() % most); }; };
  auto anyFloat = [](std::mt19937& g) {
    const float v[] = {0.0f, -0.0f, 1e-40f, -3.5f, 1e30f, std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN(), static_cast<float>(g()) / 7.0f};
    return v[g() % 8];
  };
  // Covers both signs and 40 powers of ten. The largest result is below 1e48, so this never
  // reaches infinity; the special values come from anyFloat.
  auto anyDouble = [](std::mt19937& g) { return (static_cast<double>(g()) - 2e9) / 3.0 * std::pow(10.0, g() % 40); };
  const std::vector<Case> cases = {
      {"units then amount, whole and few", "38\\4\\D\\S\\42\\8\\D\\D\\", whole(20), wholeD(500)},
      {"amount then units, whole and many", "42\\8\\D\\D\\38\\4\\D\\S\\", whole(100000), wholeD(100000000)},
      {"amount of few values, then units", "42\\8\\D\\D\\38\\4\\D\\S\\", whole(100000), wholeD(50)},
      {"ascending, fractions", "38\\4\\A\\S\\42\\8\\A\\D\\",
       [](std::mt19937& g) { return static_cast<float>(g() % 1000) / 100.0f - 5.0f; },
       [](std::mt19937& g) { return static_cast<double>(g() % 100000) / 100.0; }},
      {"every bit differs", "38\\4\\D\\S\\42\\8\\A\\D\\", anyFloat, anyDouble},
      {"text then number", "1\\4\\A\\A\\42\\8\\D\\D\\", whole(3), wholeD(50)},
      {"one key alike in every record", "38\\4\\D\\S\\42\\8\\D\\D\\", whole(1), wholeD(7)},
  };
  // For number keys only; compare handles text itself. Fields may start at any byte, so memcpy is
  // used rather than a pointer cast. A single widens to double without loss, which lets one
  // comparison serve both types.
  auto value = [](const std::uint8_t* rec, const SortKey& k, double& out) {
    if (k.type == 'S') {
      float f;
      std::memcpy(&f, rec + k.start - 1, 4);
      out = f;
    } else {
      std::memcpy(&out, rec + k.start - 1, 8);
    }
  };
  // -1, 0, 1 as the kit orders two records by one key: NaN after every number, -0 equal to 0.
  auto compare = [&](const SortKey& k, const std::uint8_t* a, const std::uint8_t* b) {
    int c;
    if (k.type == 'A') {
      c = std::memcmp(a + k.start - 1, b + k.start - 1, static_cast<std::size_t>(k.length));
      // memcmp promises only a sign, so the result is brought to -1, 0 or 1.
      c = c < 0 ? -1 : c > 0;
    } else {
      double x, y;
      value(a, k, x);
      value(b, k, y);
      // With a NaN on either side the flags are subtracted: NaN against 3 gives 1 - 0 = 1, so it
      // comes after, and two NaNs give 0. Otherwise 3 against 5 gives 0 - 1 = -1, and -0 against 0
      // gives 0.
      c = std::isnan(x) || std::isnan(y) ? std::isnan(x) - std::isnan(y) : (x > y) - (x < y);
    }
    // Negation leaves a tie at 0, so descending keys keep file order for equal records, and it
    // moves NaN to the front.
    return k.descending ? -c : c;
  };
  // A fixed seed repeats the same draws on each run. The generator is shared by the cases, so
  // adding or moving one changes the data of those after it.
  std::mt19937 g(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SortSpec spec;
    ASSERT_TRUE(parseSortSpec(std::string("2\\1\\0\\0\\C:L.KLV\\C:L.KLV\\0\\53\\N\\N\\0\\") + c.keys +
                                  "0\\Y\\D\\52\\2\\I\\E\\0\\0",
                              spec));
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{5000}}) {
      std::vector<std::uint8_t> bytes;
      for (std::size_t i = 0; i < n; ++i) {
        Record r(53, ' ');
        r.setStr(0, 4, std::string(1, static_cast<char>('a' + g() % 3)));
        r.setSingle(37, c.units(g));
        r.setDouble(41, c.amount(g));
        // Drops i = 5, 102, 199 and so on, 52 of the 5000 records; the runs of 1 and 2 records
        // lose none.
        r.setI16(51, i % 97 == 5 ? 0 : 1);  // a few records the selection drops
        bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
      }
      std::vector<std::uint32_t> expected;
      // Starts from the numbers of the kept records in file order, the order that ties must fall
      // back to. The mark is read as two bytes, low one first, and must be exactly 1.
      for (std::uint32_t i = 0; i < n; ++i)
        if (bytes[i * 53 + 51] == 1 && bytes[i * 53 + 52] == 0) expected.push_back(i);
      std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t x, std::uint32_t y) {
        // The first key that differs decides. When none does, false both ways tells stable_sort
        // the records are equal, and it leaves them as they stood.
        for (const SortKey& k : spec.keys)
          if (const int d = compare(k, bytes.data() + x * 53, bytes.data() + y * 53)) return d < 0;
        return false;
      });
      // sortedOrder gives record numbers counted from 0 in the whole input, dropped records
      // included in the counting, and not the sorted bytes.
      ASSERT_EQ(sortedOrder(spec, bytes), expected) << n << " records";
    }
  }
}

}  // namespace
}  // namespace klv
