#pragma once
// An exclusive hold over a data directory for a whole run, taken by the
// programs that rewrite its statistics database (the record locks stay for
// the readers and editors). The hold is handed down to child programs: a
// child that inherits it holds it too, so a parent waiting for its child
// never waits for itself.
#include <chrono>
#include <optional>

#include "platform/paths.h"

namespace klv {

class DirectoryLock {
 public:
  // Takes the hold at once, or nullopt when another program has it. A hold
  // handed down by the calling program counts as taken.
  static std::optional<DirectoryLock> tryAcquire(const fs::path& dir);
  // How long an unattended run waits for the hold (KLV_LOCK_WAIT, seconds).
  static std::chrono::seconds unattendedWait();

  DirectoryLock(DirectoryLock&& o) noexcept : fd_(o.fd_), owned_(o.owned_) { o.fd_ = -1; }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

 private:
  DirectoryLock(int fd, bool owned) : fd_(fd), owned_(owned) {}
  int fd_;
  bool owned_;  // false: handed down by the parent, which releases it
};

}  // namespace klv
