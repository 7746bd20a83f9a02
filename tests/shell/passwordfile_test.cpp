#include "shell/passwordfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shared/records.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using test::TestBench;

TEST(PasswordFileTest, WritesTheThousandOptionRecordsFreeOverWhatTheyHeld) {
  TestBench bench;
  // Options in use, and a record past the thousandth that stays as it was.
  std::string before(1001 * 49, 'u');
  before[0] = '\0';
  bench.writeFile(AccessPasswordRecord::kFile, before);
  std::filesystem::permissions(bench.data(AccessPasswordRecord::kFile), std::filesystem::perms(0666));
  const std::string screen = bench.screenDump();

  EXPECT_EQ(bench.run(GcvklvMain), 0);
  // Brought to the mode of the installation: it holds the option passwords.
  EXPECT_EQ(std::filesystem::status(bench.data(AccessPasswordRecord::kFile)).permissions(),
            std::filesystem::perms(0640));

  const std::string free = "\xFF" + std::string(48, ' ');
  const std::string after = bench.readFile(AccessPasswordRecord::kFile);
  ASSERT_EQ(after.size(), before.size());
  for (long r = 0; r < kOptionRecordCount; ++r) ASSERT_EQ(after.substr(r * 49, 49), free) << "record " << r + 1;
  EXPECT_EQ(after.substr(1000 * 49), std::string(49, 'u'));
  // No screen, no question.
  EXPECT_EQ(bench.screenDump(), screen);
  EXPECT_EQ(bench.keys().consumed(), 0u);
}

TEST(PasswordFileTest, CreatesAMissingFile) {
  TestBench bench;
  const mode_t mask = ::umask(077);  // 0640 whatever the umask
  EXPECT_EQ(bench.run(GcvklvMain), 0);
  ::umask(mask);
  const std::string after = bench.readFile(AccessPasswordRecord::kFile);
  ASSERT_EQ(after.size(), 1000u * 49u);
  EXPECT_EQ(std::filesystem::status(bench.data(AccessPasswordRecord::kFile)).permissions(),
            std::filesystem::perms(0640));
  EXPECT_EQ(after.substr(999 * 49), "\xFF" + std::string(48, ' '));
  // The status byte of a free record: every option asks no password.
  Record r = FreeOptionRecord();
  EXPECT_EQ(r.byte(AccessPasswordRecord::status.offset), 255);
  EXPECT_EQ(r.get(AccessPasswordRecord::password), "     ");
}

}  // namespace
}  // namespace klv
