#pragma once
// Sequential text input as INPUT # reads it: lines and comma-separated items
// over the file's text read whole.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/openfile.h"
#include "platform/paths.h"

namespace klv {

// The text of a file as read: its bytes, then a 0 and a few more bytes
// (kTextPadding) that the readers may load but never take; the buffer is not
// cleared before the file is read into it.
struct TextBuffer {
  static constexpr std::size_t kTextPadding = 32;
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  // Room for `capacity` bytes of text and the padding, uninitialised.
  static TextBuffer withRoom(std::size_t capacity);
  // Ends the text after `length` bytes (at most the room it was made with).
  void finish(std::size_t length);
};

class TextInput : public OpenFile {
 public:
  TextInput(std::string dosName, fs::path path, std::string_view content);
  TextInput(std::string dosName, fs::path path, TextBuffer content);
  // One line without its CR LF (or LF); false at the end of the file.
  bool readLine(std::string& line);
  // One item as INPUT # reads it: leading blanks skipped; a quoted item up to
  // its closing quote, else up to a comma or the line end, trailing blanks cut.
  // False at the end of the file.
  bool readItem(std::string& item);
  // The same item as a view of the file's text, valid until the next read.
  bool readItem(std::string_view& item);
  bool eof() const;
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  const std::string& name() const { return dosName_; }

 private:
  // Finds the next item as readItem reads it: [begin, end) of its text before
  // trailing blanks are cut, and moves past its separator; false at the end.
  bool nextItem(std::size_t& begin, std::size_t& end, bool& quoted);

  std::string dosName_;
  fs::path path_;
  TextBuffer content_;
  const char* text_;  // content_'s bytes
  std::size_t size_;  // and their number
  std::size_t pos_ = 0;
  bool open_ = true;
};

}  // namespace klv
