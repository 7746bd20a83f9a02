/*
 * Compares whole record images, byte by byte, with strings put together by hand, so a moved
 * offset, a wrong width or missing padding shows at once. Text shorter than its field is padded
 * with blanks, and 16-bit integers lie low byte first. The last test sends the parameters through
 * a file, changes one count and demands that the other bytes come back as they were.
 */
#include "shared/records.h"

#include <gtest/gtest.h>

#include "testkit/bench.h"

namespace klv {
namespace {

std::string bytesOf(const Record& r) { return std::string(r.bytes().begin(), r.bytes().end()); }
std::string le16(std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// The four bytes come from Record itself, so the images check where a single lies, not how it is
// encoded.
std::string leSingle(float f) {
  Record r(4);
  r.setSingle(0, f);
  return bytesOf(r);
}
std::string blanks(std::size_t n, char c = ' ') { return std::string(n, c); }

TEST(Records, WorkdayRecordImage) {
  namespace W = WorkdayRecord;
  // Filled with zero bytes, so the blanks expected below can only come from set() padding its
  // fields.
  Record r(W::kLength, 0);
  r.set(W::companyName, "RESTAURANTE EL PATIO");
  r.setI16(W::companyNameLength, 0, 20);
  r.set(W::workDay, "05");
  r.set(W::workMonthName, "Ene");
  r.set(W::workYear, "94");
  r.set(W::workDate, "940105");
  r.set(W::reserved, "R");
  // Even an empty value blanks the whole field, here 200 bytes.
  r.set(W::filler, "");
  std::string want = "RESTAURANTE EL PATIO" + blanks(20) + le16(20) + "05" + "Ene" + "94" + "940105" + "R" + blanks(200);
  ASSERT_EQ(want.size(), 256u);
  EXPECT_EQ(W::kLength, 256u);
  EXPECT_EQ(bytesOf(r), want);
}

TEST(Records, AccessPasswordRecordImage) {
  namespace A = AccessPasswordRecord;
  Record r(A::kLength, 0);
  r.setByte(A::status.offset, 7);
  r.set(A::menuPath, "1-1-1");
  r.set(A::description, "Ventas por importe");
  r.set(A::password, "AB1");
  r.set(A::programName, "VT1KLV");
  std::string want = std::string(1, '\x07') + "1-1-1  " + "Ventas por importe" + blanks(12) + "AB1  " + "VT1KLV";
  ASSERT_EQ(want.size(), 49u);
  EXPECT_EQ(A::kLength, 49u);
  EXPECT_EQ(bytesOf(r), want);
}

// A parameters record whose every field holds a distinct value.
Parameters sampleParameters() {
  // The system password and the reserved parts go straight into raw; the other values go into
  // members. parametersRecord has to bring both together in one image.
  Parameters p;
  p.raw = Record(ParametersRecord::kLength, 0);
  p.raw.set(ParametersRecord::systemPassword, "S3CR5");
  p.raw.set(ParametersRecord::reserved1, "rrrrrrrrrr");
  p.raw.set(ParametersRecord::reserved2, "qqqqq");
  p.batchReportFlags = "1011";
  p.optionFlags = "x1y0";
  p.taxRate = 16.0f;
  p.classTable = "AABB A B";
  p.printLimit = 1234;
  p.companyName = "LA CASA";
  p.waiterCapacity = 500;
  p.waiterCount = 12;
  p.pluCapacity = 3000;
  // Above 32767, so a signed 16-bit field could not hold it; the record stores this count as a
  // single.
  p.pluCount = 40000;
  p.archiveDirectory = "ORDERS";
  return p;
}

TEST(Records, ParametersRecordImage) {
  Record r = parametersRecord(sampleParameters());
  std::string want = "1011" + blanks(96) + "x1y0" + blanks(16) + leSingle(16.0f) + "AABB A B" + le16(1234) +
                     "LA CASA" + blanks(33) + "S3CR5" + "rrrrrrrrrr" + leSingle(500) + leSingle(12) + leSingle(3000) +
                     leSingle(40000) + "qqqqq" + "ORDERS" + blanks(296);
  ASSERT_EQ(want.size(), 512u);
  EXPECT_EQ(ParametersRecord::kLength, 512u);
  EXPECT_EQ(bytesOf(r), want);
  // The fields before it add up to 205 bytes: 100 + 20 + 4 + 8 + 2 + 40 + 5 + 10 + 16. The tail
  // therefore begins at reserved2.
  EXPECT_EQ(ParametersRecord::olderTail.offset, 205u);
  EXPECT_EQ(ParametersRecord::olderTail.end(), 512u);
}

TEST(Records, ParametersReadAndRewriteKeepOtherBytes) {
  test::TestBench b;
  auto f = b.ctx().files.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
  Record original = parametersRecord(sampleParameters());
  f->write(1, original);

  Parameters p = readParameters(*f);
  // Only the start is compared, because the text read back can carry the blanks that pad its
  // field.
  EXPECT_EQ(p.batchReportFlags.substr(0, 4), "1011");
  // Reports are numbered from 1: in "1011" the first flag is on and the second off.
  EXPECT_TRUE(p.batchReport(1));
  EXPECT_FALSE(p.batchReport(2));
  EXPECT_TRUE(p.grossMode());
  EXPECT_FALSE(p.pluAmountFilter());
  EXPECT_FLOAT_EQ(p.taxRate, 16.0f);
  EXPECT_EQ(p.printLimit, 1234);
  EXPECT_EQ(p.waiterCount, 12);
  EXPECT_EQ(p.pluCount, 40000);
  EXPECT_EQ(p.archiveDirectory.substr(0, 6), "ORDERS");

  p.pluCount = 40001;
  writeParameters(*f, p);
  Record after = f->read(1);
  Record expected = original;
  // Just the four bytes of this single may differ; the system password and the reserved bytes must
  // survive the rewrite.
  expected.setSingle(ParametersRecord::pluCount, 0, 40001);
  EXPECT_EQ(bytesOf(after), bytesOf(expected));
  EXPECT_EQ(b.readFile(ParametersRecord::kFile).size(), 512u);
}

}  // namespace
}  // namespace klv
