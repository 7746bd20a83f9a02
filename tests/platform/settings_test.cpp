/*
 * Checks that name=value settings survive being written and read back, that the file's permissions
 * decide whether it is read, and that hashed secrets can be verified. writeSetting answers with an
 * empty string on success and with some text on refusal, while readSetting gives a state next to
 * the value. The file tests start in an empty directory, so their first write also creates the
 * file.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testkit/bench.h"

namespace klv {
namespace {

namespace fs = std::filesystem;

TEST(SettingsTest, WritesOneSettingKeepingTheOthersOwnerOnly) {
  test::TempDir dir;
  const fs::path file = dir.path() / "klv-settings";
  EXPECT_EQ(readSetting(file, "a").state, SettingState::Missing);
  ASSERT_EQ(writeSetting(file, "a", "1"), "");
  ASSERT_EQ(writeSetting(file, "b", "x=y"), "");
  ASSERT_EQ(writeSetting(file, "a", "2"), "");
  // Changing a keeps its place ahead of b. A line splits at its first equals sign, so b=x=y is the
  // name b with the value x=y.
  EXPECT_EQ(test::readHostFile(file), "a=2\nb=x=y\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const SettingLookup b = readSetting(file, "b");
  EXPECT_EQ(b.state, SettingState::Found);
  EXPECT_EQ(b.value, "x=y");
  EXPECT_EQ(readSetting(file, "c").state, SettingState::Missing);
  // A name is never a prefix match, and a value cannot add a line.
  EXPECT_EQ(readSetting(file, "").state, SettingState::Missing);
  EXPECT_NE(writeSetting(file, "c", "1\nd=2"), "");
  // An equals sign in a name would read back wrongly: c=d=1 is the name c with the value d=1.
  EXPECT_NE(writeSetting(file, "c=d", "1"), "");
}

TEST(SettingsTest, AFileOthersMayWriteIsNotTrusted) {
  test::TempDir dir;
  const fs::path file = dir.path() / "klv-settings";
  ASSERT_EQ(writeSetting(file, "a", "1"), "");
  // Write permission for the group, for others, and for both; one such bit is enough. Read
  // permission for them, as in 0644 below, is accepted.
  for (mode_t mode : {0620, 0602, 0666}) {
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    EXPECT_EQ(readSetting(file, "a").state, SettingState::Unsafe) << std::oct << mode;
  }
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  EXPECT_EQ(readSetting(file, "a").state, SettingState::Found);
  // A directory in its place is damaged.
  EXPECT_EQ(readSetting(dir.path(), "a").state, SettingState::Damaged);
}

TEST(SettingsTest, SecretsAreSaltedSlowHashesCheckedAgain) {
  const std::string h1 = hashSecret("GERENTE");
  const std::string h2 = hashSecret("GERENTE");
  ASSERT_FALSE(h1.empty());
  EXPECT_EQ(h1[0], '$');
  EXPECT_NE(h1, h2);  // salted
  EXPECT_EQ(h1.find("GERENTE"), std::string::npos);
  EXPECT_TRUE(isUsableHash(h1));
  EXPECT_EQ(checkSecret("GERENTE", h1), HashCheck::Match);
  EXPECT_EQ(checkSecret("GERENTE", h2), HashCheck::Match);
  EXPECT_EQ(checkSecret("gerente", h1), HashCheck::Mismatch);
  EXPECT_EQ(checkSecret("GERENT", h1), HashCheck::Mismatch);
  // Damaged is kept apart from Mismatch: a stored value that is not a whole hash never matches,
  // not even the plain secret compared with itself. Half a hash and a hash with one trailing space
  // are refused too.
  for (const std::string& bad : {std::string(), std::string("GERENTE"), std::string("$zz$abc$def"),
                                 h1.substr(0, h1.size() / 2), std::string("$x"), h1 + " "}) {
    EXPECT_FALSE(isUsableHash(bad)) << bad;
    EXPECT_EQ(checkSecret("GERENTE", bad), HashCheck::Damaged) << bad;
  }
}

}  // namespace
}  // namespace klv
