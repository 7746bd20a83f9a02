// The floor of the whole-process benchmarks: the plain minimum of work over the
// files a program reads and writes, as a process linked as the programs are.
// Each file named is read once, front to back, in 1 MiB chunks through one
// buffer; a file named with -w is written back once, each chunk where it was
// read from; a file named with -s is read the same way and walked line by line
// (a line end looked for in each chunk), as a streaming reader of a text file
// takes it. Prints nothing; exits 0 when every file was read (and written)
// whole, 1 when one could not be, 2 on a wrong command line.
//
//   bench_floor [-r FILE | -w FILE | -s FILE]...
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

enum class Mode { read, writeBack, stream };

bool writeFully(int fd, const char* p, std::size_t n, off_t at) {
  while (n > 0) {
    const ssize_t k = pwrite(fd, p, n, at);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
    at += k;
  }
  return true;
}

// The number of line ends in the chunk (kept so that the walk is not optimised
// away: it decides nothing).
std::size_t lineEnds(const char* p, std::size_t n) {
  std::size_t lines = 0;
  for (const char* end = p + n; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
       ++p)
    ++lines;
  return lines;
}

bool pass(Mode mode, const char* file, char* buffer, std::size_t& lines) {
  const int fd = open(file, (mode == Mode::writeBack ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  off_t at = 0;
  for (;;) {
    ssize_t got;
    do got = pread(fd, buffer, kChunk, at);
    while (got < 0 && errno == EINTR);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    const auto n = static_cast<std::size_t>(got);
    if (mode == Mode::stream) lines += lineEnds(buffer, n);
    if (mode == Mode::writeBack && !writeFully(fd, buffer, n, at)) {
      ok = false;
      break;
    }
    at += got;
  }
  return close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) return 2;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  std::size_t lines = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    Mode mode;
    if (std::strcmp(argv[i], "-r") == 0)
      mode = Mode::read;
    else if (std::strcmp(argv[i], "-w") == 0)
      mode = Mode::writeBack;
    else if (std::strcmp(argv[i], "-s") == 0)
      mode = Mode::stream;
    else
      return 2;
    if (!pass(mode, argv[i + 1], buffer.get(), lines)) return 1;
  }
  return lines == static_cast<std::size_t>(-1) ? 1 : 0;
}
