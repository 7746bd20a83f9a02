#pragma once
// Programs run as another user of the machine (through setpriv), for the
// faults that root, who may read and write every file, would hide. The users
// are bare numbers: nothing is added to the system's user list.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace klv::test {

struct OtherUser {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;  // supplementary groups
};
// The user the tests act as, and a stranger to it.
inline constexpr uid_t kOtherUid = 4242, kStrangerUid = 4343;
inline constexpr gid_t kOtherGid = 4242, kDataGid = 4244;

// Empty when this process may run programs as another user; else why not (the
// reason a test gives when it skips).
std::string otherUserUnavailable();

struct RunResult {
  int status = -1;  // the exit status, or 128 + the signal
  std::string errors;  // standard error
};
// Runs argv in cwd as the user, with only the environment given, standard
// input and output on /dev/null.
RunResult runAs(const OtherUser& user, const std::filesystem::path& cwd, const std::vector<std::string>& env,
                const std::vector<std::string>& argv);

// chown without following a link, failing the test's assumption loudly.
void giveTo(const std::filesystem::path& p, uid_t uid, gid_t gid);

}  // namespace klv::test
