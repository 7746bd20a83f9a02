#pragma once
// The export file for the spreadsheet: comma-separated items, texts between
// double quotes, numbers bare in plain decimal, lines ended by CR LF, code page
// 437. The file is written to a temporary name and renamed into place when the
// program ends, so a run that fails leaves the previous file whole.
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace klv {

// A number in plain decimal notation (no exponent, no blanks), with the
// shortest digits that give the value back (a double takes up to 17, as many
// as it needs to read back as itself); a single takes at most 7, and a whole
// single of more than seven digits is written whole.
std::string exportNumber(double v);
std::string exportNumber(float v);

// The same items appended to a line being built: a text between double
// quotes, a number as exportNumber(double).
void appendExportText(std::string& line, std::string_view cp437);
void appendExportNumber(std::string& line, double v);

// One item of an export line.
struct ExportItem {
  std::string text;  // the item as written
  static ExportItem str(std::string_view cp437);
  static ExportItem num(double v) { return {exportNumber(v)}; }
  static ExportItem numSingle(float v) { return {exportNumber(v)}; }
};

class ExportFile;

// A whole number below 1e15 as exportNumber(double) writes it (its digits),
// put at out (room for 21 characters): the end of it, or nullptr when v is
// not one.
inline char* putExportWhole(char* out, double v) {
  // Below the limit the value converts to a long long; it is whole when that
  // converts back to it (NaN and infinities fail the first test).
  if (!(std::fabs(v) < 1e15)) return nullptr;
  const auto whole = static_cast<long long>(v);
  if (static_cast<double>(whole) != v) return nullptr;
  return std::to_chars(out, out + 21, whole).ptr;
}

// A long export's lines laid out item by item in one block of the file's
// bytes and written a block at a time: items comma-separated, texts between
// double quotes, numbers as exportNumber(double), lines ended by CR LF.
class ExportLines {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 18;
  explicit ExportLines(ExportFile& file);
  void text(std::string_view cp437) {
    const std::size_t n = cp437.size();
    char* o = itemRoom(n + 2);
    if (n == 0) {
      o[0] = o[1] = '"';
      size_ = static_cast<std::size_t>(o + 2 - block_.get());
      return;
    }
    if (std::memchr(cp437.data(), '"', n)) return quoted(o, cp437);
    o[0] = '"';
    std::memcpy(o + 1, cp437.data(), n);
    o[n + 1] = '"';
    size_ = static_cast<std::size_t>(o + n + 2 - block_.get());
  }
  void number(double v) {
    char* o = itemRoom(21);
    if (const char* end = putExportWhole(o, v)) {
      size_ = static_cast<std::size_t>(end - block_.get());
      return;
    }
    fraction(o, v);
  }
  void endLine() {
    char* o = room(2);
    o[0] = '\r';
    o[1] = '\n';
    size_ += 2;
    lineBegun_ = false;
  }
  // Writes the lines laid out so far.
  void flush();

 private:
  // Room for n more bytes at the end of the block (the block written first when it is full).
  char* room(std::size_t n) {
    if (capacity_ - size_ < n) makeRoom(n);
    return block_.get() + size_;
  }
  // Room for an item of up to n bytes and the comma before it: where the item goes.
  char* itemRoom(std::size_t n) {
    char* o = room(n + 1);
    if (lineBegun_) *o++ = ',';
    lineBegun_ = true;
    return o;
  }
  void makeRoom(std::size_t n);
  // The items that are not the common case: a text with a quote of its own,
  // a number with a fraction, put at o.
  void quoted(char* o, std::string_view cp437);
  void fraction(char* o, double v);
  void put(char* o, std::string_view bytes);
  ExportFile& file_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_, size_ = 0;
  bool lineBegun_ = false;
};

class ExportFile {
 public:
  // Creates the file (replacing one of that name when the program ends well).
  void create(Files& files, std::string_view dosName);
  void line(const std::vector<ExportItem>& items);
  // Several lines in one write (a long export written in blocks).
  void lines(const std::vector<std::vector<ExportItem>>& rows);
  // Lines already laid out, each ended by CR LF.
  void write(std::string_view lines);
  // Puts the file in place now (before a step that may end the program).
  void close();
  bool isOpen() const { return out_ && out_->isOpen(); }

 private:
  std::shared_ptr<TextOutput> out_;
};

}  // namespace klv
