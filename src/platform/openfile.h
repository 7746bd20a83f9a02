#pragma once
// What every open data file shares: its opening options and the close that
// CLOSE (or an abnormal end) applies to it.

#include <cstddef>

namespace klv {

// The most a whole-file read takes into memory; a larger file is error 7.
inline constexpr std::size_t kWholeFileReadLimit = std::size_t{256} << 20;

// Opening flags of a data file (no controlling terminal, no wait on a FIFO).
struct OpenOptions {
  bool noFollow = false;  // a link in the file's place is error 75
  unsigned createMode = 0644;  // the mode of a file the opening creates
};

class OpenFile {
 public:
  virtual ~OpenFile() = default;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Closing because the program ends abnormally (an atomic output is dropped).
  virtual void abandon() { close(); }
};

}  // namespace klv
