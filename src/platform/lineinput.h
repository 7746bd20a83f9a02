#pragma once
// Sequential text input line by line through one fixed buffer, for files that
// are read from the top once and may be large: the file is never copied
// whole. A line ends at LF, with a CR right before it dropped; the last line
// of the file needs no line end. The end-of-file mark of DOS text files ends
// the text: the first Ctrl-Z of the bytes that close the file when they are
// all CR, LF and Ctrl-Z (a Ctrl-Z elsewhere is a byte like another).
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/openfile.h"

namespace klv {

class LineInput : public OpenFile {
 public:
  // The longest line taken whole; a longer one comes back cut (lineCut()).
  static constexpr std::size_t kMaxLine = std::size_t{32} << 10;

  // A closed input (a file that could not be opened).
  LineInput(ErrorHook& hook, std::string dosName);
  // Reads from the open descriptor fd, which it owns from now on.
  LineInput(ErrorHook& hook, std::string dosName, int fd);
  ~LineInput() override;

  // The next line without its line end, as a view valid until the next call;
  // false at the end of the file. A read that fails is the handler's error;
  // when the handler resumes after it, the file reads as ended.
  bool readLine(std::string_view& line, std::source_location where = std::source_location::current());
  // The line last read was longer than kMaxLine: its first kMaxLine bytes
  // were given and the rest passed over.
  bool lineCut() const { return cut_; }
  void close() override;
  bool isOpen() const override { return fd_ >= 0 || end_ > begin_; }
  const std::string& name() const { return dosName_; }

 private:
  // Reads more of the file after the bytes kept; false when nothing more came.
  bool fill(std::source_location where);
  // Where the text ends: at the end-of-file mark, found in the file's last
  // bytes; else wherever the file ends.
  void findEnd();

  ErrorHook& hook_;
  std::string dosName_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0, end_ = 0;  // the bytes read and not yet taken
  std::size_t scanned_ = 0;          // from begin_ on, the bytes known to hold no LF
  bool endFound_ = false;
  off_t at_ = 0;                     // the file offset after end_
  off_t limit_ = -1;                 // the offset of the end-of-file mark; -1: none
  bool atEnd_ = false;               // the text has no more bytes after end_
  bool cut_ = false;
  bool skipping_ = false;  // the rest of the line given cut is still to pass over
};

}  // namespace klv
