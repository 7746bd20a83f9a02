#include "platform/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace klv::detail {

[[noreturn]] void fail(int err, const std::string& what) {
  throw DosError(dosErrorFromErrno(err), what + ": " + std::strerror(err));
}

// Opens a data file: a regular file only (a device, FIFO or directory in its
// place is refused before a byte is read), never a controlling terminal, and
// no wait on a FIFO.
int openDataFile(const fs::path& path, int flags, const OpenOptions& options, const std::string& name) {
  flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (options.noFollow) flags |= O_NOFOLLOW;
  int fd = ::open(path.c_str(), flags, static_cast<mode_t>(options.createMode));
  if (fd < 0) fail(errno, name);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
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
  while (n > 0) {
    ssize_t w = pwrite(fd, p, n, at);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail(errno, name);
    }
    p += w;
    n -= static_cast<std::size_t>(w);
    at += w;
  }
}

}  // namespace klv::detail
