// The floor of the whole-process benchmarks that read a text file: a process
// that reads the file named on its command line whole into memory, once, as
// the suite's readers take a text file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  struct stat st {};
  if (fstat(fd, &st) != 0) return 1;
  const auto size = static_cast<std::size_t>(st.st_size);
  std::unique_ptr<char[]> buffer(new char[size + 1]);
  std::size_t got = 0;
  for (;;) {
    const ssize_t k = read(fd, buffer.get() + got, size + 1 - got);
    if (k <= 0) break;
    got += static_cast<std::size_t>(k);
    if (got > size) break;
  }
  close(fd);
  return got == size ? 0 : 1;
}
