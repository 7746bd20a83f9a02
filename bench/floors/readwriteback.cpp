// The floor of the whole-process accumulation benchmark: a process that reads
// every record of each file named on its command line and writes it back, once,
// record by record, as the statistics files are read and written by record
// number. Arguments: pairs of a file and its record length.
//
//   bench_readwriteback FILE LENGTH [FILE LENGTH ...]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

bool transferFully(bool write, int fd, char* p, std::size_t n, off_t at) {
  while (n > 0) {
    const ssize_t k = write ? pwrite(fd, p, n, at) : pread(fd, p, n, at);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
    at += k;
  }
  return true;
}

bool readAndWriteBack(const char* file, std::size_t length) {
  const int fd = open(file, O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  std::vector<char> record(length);
  const long records = ok ? static_cast<long>(static_cast<std::size_t>(st.st_size) / length) : 0;
  for (long r = 0; ok && r < records; ++r) {
    const auto at = static_cast<off_t>(r) * static_cast<off_t>(length);
    ok = transferFully(false, fd, record.data(), length, at) && transferFully(true, fd, record.data(), length, at);
  }
  return close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) return 2;
  for (int i = 1; i + 1 < argc; i += 2) {
    const long length = std::atol(argv[i + 1]);
    if (length <= 0) return 2;
    if (!readAndWriteBack(argv[i], static_cast<std::size_t>(length))) return 1;
  }
  return 0;
}
