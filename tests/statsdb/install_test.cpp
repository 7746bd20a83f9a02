/*
 * Checks the installation of a data directory at two levels: the function called directly, and the
 * built tool run through the shell. Both look at what is left on disk, namely the parameters
 * record, the other files and their permissions. The function reports success as an empty string
 * and a refusal as a text, so the checks compare its result with "".
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "daydata/posbuilder.h"
#include "shared/records.h"
#include "statsdb/install.h"
#include "statsdb/records.h"
#include "testkit/bench.h"

namespace klv {
namespace {

namespace fs = std::filesystem;

TEST(Install, WritesParametersAndEmptyFilesOnce) {
  test::TempDir d;
  namespace R = ParametersRecord;
  EXPECT_EQ(InstallDataDirectory(d.path(), {"CASA PEPE", "AB12", 40, 300}), "");
  Record r = fixture::readRecord(d.path() / R::kFile, 1, R::kLength);
  EXPECT_EQ(r.get(R::companyName), "CASA PEPE" + std::string(31, ' '));
  // The password fills a five-character column, padded with a blank, which is why the six
  // characters of "123456" are refused below.
  EXPECT_EQ(r.get(R::systemPassword), "AB12 ");
  EXPECT_EQ(r.single(R::waiterCapacity), 40.0f);
  EXPECT_EQ(r.single(R::pluCapacity), 300.0f);
  EXPECT_EQ(r.single(R::waiterCount), 0.0f);
  EXPECT_EQ(r.single(R::pluCount), 0.0f);
  EXPECT_EQ(std::filesystem::status(d.path() / R::kFile).permissions(), fs::perms(0640));
  EXPECT_EQ(std::filesystem::file_size(d.path() / WaiterCardRecord::kFile), 0u);
  EXPECT_TRUE(std::filesystem::exists(d.path() / HourDayRecord::kFile));
  // A second installation changes nothing.
  EXPECT_NE(InstallDataDirectory(d.path(), {"OTRA", "99999", 1, 1}), "");
  EXPECT_EQ(fixture::readRecord(d.path() / R::kFile, 1, R::kLength), r);
  // Each setting breaks one rule: no company name, a password too long, a waiter capacity of zero,
  // a negative PLU capacity.
  for (InstallSettings bad : {InstallSettings{"", "1", 1, 1}, InstallSettings{"X", "123456", 1, 1},
                              InstallSettings{"X", "1", 0, 1}, InstallSettings{"X", "1", 1, -5}})
    EXPECT_NE(checkInstallSettings(bad), "");
}

// The installation tool as an installer runs it: a fresh data directory whose
// reports ask no option password, its password-holding files private.
TEST(Install, ToolWritesTheFreePasswordFile) {
  const fs::path bin = fs::path(KLV_BIN_DIR) / "klvinstall";
  if (!fs::exists(bin)) GTEST_SKIP() << "klvinstall not built";
  test::TempDir d;
  const fs::path data = d.path() / "datos";
  // The password goes in through standard input, so it does not appear among the tool's arguments.
  const std::string cmd = "echo CLAVE | '" + bin.string() + "' --company 'CASA PEPE' --waiters 5 --plus 9 '" +
                          data.string() + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string pw = fixture::readBytes(data / AccessPasswordRecord::kFile);
  ASSERT_EQ(pw.size(), 1000u * AccessPasswordRecord::kLength);
  // A free record is the byte FF followed by blanks up to the record length, and each of the 1000
  // records must hold exactly that.
  const std::string free = "\xFF" + std::string(AccessPasswordRecord::kLength - 1, ' ');
  for (std::size_t r = 0; r < 1000; ++r) ASSERT_EQ(pw.substr(r * AccessPasswordRecord::kLength, free.size()), free) << r;
  for (const char* f : {AccessPasswordRecord::kFile, ParametersRecord::kFile})
    EXPECT_EQ(fs::status(data / f).permissions(), fs::perms(0640)) << f;
}

}  // namespace
}  // namespace klv
