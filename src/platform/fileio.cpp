/*
 * Opens, writes, syncs and renames data files, turning a failing system call into a DosError that
 * names the file. Writes, syncs and renames pass through faults::before first. Its counter and
 * armed fault are shared by the whole process, so operation numbers run across files.
 */
#include "platform/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace klv {

namespace faults {
namespace {
std::atomic<long> armedAt{0};  // 0: none
std::atomic<int> armedErr{0};
std::atomic<long> count{0};
}  // namespace

// The count restarts so that n is relative to this call; armedAt is stored last, once the errno is
// in place.
void arm(long n, int err) {
  count = 0;
  armedErr = err;
  armedAt = n;
}

void disarm() {
  armedAt = 0;
  count = 0;
}

long counted() { return count; }

void before(Op, const std::string& name, std::size_t* partWrite) {
  const long n = ++count;
  if (n != armedAt.load(std::memory_order_relaxed)) return;
  // Disarmed before throwing, so an operation repeated by the error handler does not meet the same
  // fault.
  armedAt = 0;
  if (armedErr != 0) detail::fail(armedErr, name);
  // A 7-byte write keeps 3 bytes to write, a 1-byte write none.
  if (partWrite) *partWrite /= 2;
  throw Killed{};
}
}  // namespace faults

}  // namespace klv

namespace klv::detail {

[[noreturn]] void fail(int err, const std::string& what) {
  throw DosError(dosErrorFromErrno(err), what + ": " + std::strerror(err));
}

// Opens a data file: a regular file only (a device, FIFO or directory in its
// place is refused before a byte is read), never a controlling terminal, and
// no wait on a FIFO.
int openDataFile(const fs::path& path, int flags, const OpenOptions& options, const std::string& name) {
  // O_NONBLOCK matters only until fstat has shown a regular file; it is cleared before the
  // descriptor is returned.
  flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (options.noFollow) flags |= O_NOFOLLOW;
  int fd = ::open(path.c_str(), flags, static_cast<mode_t>(options.createMode));
  if (fd < 0) fail(errno, name);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may change errno.
    int err = errno;
    ::close(fd);
    fail(err, name);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw DosError(dos::PathFileAccess, name + ": not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

[[noreturn]] void tooLarge(const std::string& name) {
  throw DosError(dos::OutOfMemory, name + ": too large to read whole");
}

void writeFully(int fd, const std::uint8_t* p, std::size_t n, off_t at, const std::string& name) {
  std::size_t part = n;
  try {
    faults::before(faults::Op::Write, name, &part);
  } catch (const faults::Killed&) {
    if (part > 0) (void)!pwrite(fd, p, part, at);
    throw;
  }
  while (n > 0) {
    ssize_t w = pwrite(fd, p, n, at);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail(errno, name);
    }
    // A short write advances pointer and offset together, so the next call continues where it
    // stopped.
    p += w;
    n -= static_cast<std::size_t>(w);
    at += w;
  }
}

void syncFile(int fd, const std::string& name) {
  faults::before(faults::Op::Sync, name);
  if (::fsync(fd) != 0) fail(errno, name);
}

void renameFile(const fs::path& from, const fs::path& to, const std::string& name) {
  faults::before(faults::Op::Rename, name);
  if (::rename(from.c_str(), to.c_str()) != 0) fail(errno, name);
  // A bare file name has an empty parent, meaning the current directory. An error from here on
  // comes after the new name is already in place.
  const fs::path dir = to.parent_path().empty() ? fs::path(".") : to.parent_path();
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail(errno, name);
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0) fail(err, name);
}

}  // namespace klv::detail
