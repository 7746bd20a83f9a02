/*
 * Counts the file operations of an undisturbed run, then stops a fresh target at each of those
 * operations, once per kind of fault. The second run uses the same target, disarmed, so it starts
 * from whatever the stopped run left behind.
 */
#include "testkit/faultloop.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/fileio.h"
#include "testkit/bench.h"

namespace klv::test {

std::map<std::string, std::string> filesOf(const std::filesystem::path& dir) {
  std::map<std::string, std::string> m;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    m[e.path().filename().string()] = readHostFile(e.path());
  return m;
}

void ExpectEveryStopRerunsToTheCleanFiles(const std::function<std::unique_ptr<FaultTarget>()>& make) {
  auto clean = make();
  faults::disarm();
  clean->run();
  const long operations = faults::counted();
  const auto want = filesOf(clean->dataDirectory());
  // With a count of zero the loops below would not run at all and the test would pass without one
  // stop.
  ASSERT_GT(operations, 0);
  struct Stop {
    const char* name;
    int err;  // 0: a kill
  };
  for (const Stop stop : {Stop{"EIO", EIO}, Stop{"ENOSPC", ENOSPC}, Stop{"kill", 0}}) {
    for (long n = 1; n <= operations; ++n) {
      SCOPED_TRACE(std::string(stop.name) + " at operation " + std::to_string(n) + " of " +
                   std::to_string(operations));
      auto t = make();
      faults::arm(n, stop.err);
      bool killed = false;
      try {
        t->run();
      } catch (const faults::Killed&) {
        killed = true;
      }
      faults::disarm();
      // For EIO and ENOSPC, run() must return without throwing Killed.
      EXPECT_EQ(killed, stop.err == 0);
      t->run();
      const auto got = filesOf(t->dataDirectory());
      // Catches leftover extra files, which the loop over want cannot see.
      EXPECT_EQ(got.size(), want.size());
      for (const auto& [name, bytes] : want) {
        auto it = got.find(name);
        EXPECT_TRUE(it != got.end() && it->second == bytes) << name;
      }
    }
  }
}

}  // namespace klv::test
