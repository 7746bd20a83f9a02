#include <gtest/gtest.h>

#include "daydata/posbuilder.h"
#include "shared/records.h"
#include "statsdb/install.h"
#include "statsdb/records.h"
#include "testkit/bench.h"

namespace klv {
namespace {

TEST(Install, WritesParametersAndEmptyFilesOnce) {
  test::TempDir d;
  namespace R = ParametersRecord;
  EXPECT_EQ(InstallDataDirectory(d.path(), {"CASA PEPE", "AB12", 40, 300}), "");
  Record r = fixture::readRecord(d.path() / R::kFile, 1, R::kLength);
  EXPECT_EQ(r.get(R::companyName), "CASA PEPE" + std::string(31, ' '));
  EXPECT_EQ(r.get(R::systemPassword), "AB12 ");
  EXPECT_EQ(r.single(R::waiterCapacity), 40.0f);
  EXPECT_EQ(r.single(R::pluCapacity), 300.0f);
  EXPECT_EQ(r.single(R::waiterCount), 0.0f);
  EXPECT_EQ(r.single(R::pluCount), 0.0f);
  EXPECT_EQ(std::filesystem::file_size(d.path() / WaiterCardRecord::kFile), 0u);
  EXPECT_TRUE(std::filesystem::exists(d.path() / HourDayRecord::kFile));
  // A second installation changes nothing.
  EXPECT_NE(InstallDataDirectory(d.path(), {"OTRA", "99999", 1, 1}), "");
  EXPECT_EQ(fixture::readRecord(d.path() / R::kFile, 1, R::kLength), r);
  for (InstallSettings bad : {InstallSettings{"", "1", 1, 1}, InstallSettings{"X", "123456", 1, 1},
                              InstallSettings{"X", "1", 0, 1}, InstallSettings{"X", "1", 1, -5}})
    EXPECT_NE(checkInstallSettings(bad), "");
}

}  // namespace
}  // namespace klv
