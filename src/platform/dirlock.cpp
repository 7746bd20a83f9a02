#include "platform/dirlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace klv {
namespace {

// The hold handed down to children: "fd:device:inode" of the locked directory.
constexpr const char* kHandedDown = "KLV_DIRECTORY_LOCK";
constexpr long kDefaultWaitSeconds = 600;

std::string identity(int fd, const struct stat& st) {
  return std::to_string(fd) + ":" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// The descriptor handed down for this directory, or -1.
int handedDown(const struct stat& dir) {
  const char* v = std::getenv(kHandedDown);
  if (!v) return -1;
  char* end = nullptr;
  long fd = std::strtol(v, &end, 10);
  if (end == v || fd < 0 || fd > 65535) return -1;
  struct stat st {};
  if (fstat(static_cast<int>(fd), &st) != 0 || identity(static_cast<int>(fd), st) != v) return -1;
  if (st.st_dev != dir.st_dev || st.st_ino != dir.st_ino) return -1;
  // The same open description as the parent's: taking it again cannot wait.
  if (flock(static_cast<int>(fd), LOCK_EX | LOCK_NB) != 0) return -1;
  return static_cast<int>(fd);
}

}  // namespace

std::optional<DirectoryLock> DirectoryLock::tryAcquire(const fs::path& dir) {
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) return std::nullopt;
  if (int fd = handedDown(st); fd >= 0) return DirectoryLock(fd, false);
  // Left open across exec: the children inherit the hold.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return std::nullopt;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    ::close(fd);
    return std::nullopt;
  }
  struct stat held {};
  fstat(fd, &held);
  setenv(kHandedDown, identity(fd, held).c_str(), 1);
  return DirectoryLock(fd, true);
}

std::chrono::seconds DirectoryLock::unattendedWait() {
  const char* v = std::getenv("KLV_LOCK_WAIT");
  if (!v || !*v) return std::chrono::seconds(kDefaultWaitSeconds);
  char* end = nullptr;
  long s = std::strtol(v, &end, 10);
  if (*end != '\0' || s < 0) return std::chrono::seconds(kDefaultWaitSeconds);
  return std::chrono::seconds(s);
}

DirectoryLock::~DirectoryLock() {
  if (fd_ < 0 || !owned_) return;
  unsetenv(kHandedDown);
  ::close(fd_);  // the last descriptor of the description releases the hold
}

}  // namespace klv
