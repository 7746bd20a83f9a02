#pragma once
// The work index on drive C:: one WorkIndexRecord per grid row, record number =
// row number; rebuilt by every run, read by the grid, the windows and the
// printout.
#include <array>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/record.h"
#include "reports/engine/model/catalog.h"

namespace klv {

namespace WorkIndexRecord {
inline constexpr Field rowLabel = text(1, 3);
// 12 values from byte 4: month m at 4 + (m - 1) * width.
inline constexpr std::size_t valueWidth(IndexValue v) {
  return v == IndexValue::Double ? 8 : v == IndexValue::Single || v == IndexValue::Int32 ? 4 : 2;
}
inline constexpr std::size_t length(IndexValue v) { return 3 + 12 * valueWidth(v); }
// The Int32 form has no field type of its own: its values are read and
// written by offset (monthOffset).
inline constexpr Field monthValues(IndexValue v) {
  return v == IndexValue::Double   ? doubleAt(4, 12)
         : v == IndexValue::Single ? singleAt(4, 12)
         : v == IndexValue::Int32  ? byteAt(4, 48)
                                   : int16At(4, 12);
}
// Byte offset (from 0) of month m (0 to 11) in a record of the form.
inline constexpr std::uint32_t monthOffset(IndexValue v, std::uint32_t m) {
  return 3 + m * static_cast<std::uint32_t>(valueWidth(v));
}
}  // namespace WorkIndexRecord

// One row as read back: the label and the 12 values as numbers.
struct WorkIndexRow {
  std::string rowLabel;
  std::array<double, 12> monthValues{};
};

class WorkIndex {
 public:
  explicit WorkIndex(WorkIndexForm form) : form_(form) {}
  const WorkIndexForm& form() const { return form_; }

  // OpenWorkIndex: random access with the form's record length.
  void open(Files& files);
  // Open, close, delete and open again: an empty index for this run.
  void rebuild(Files& files);
  bool isOpen() const { return file_ && file_->isOpen(); }

  // Writes row r with its label (blank-padded) and 12 values converted to the
  // index's type: singles rounded to single precision, integers rounded to the
  // nearest, half to even (out of the form's range is error 6, overflow,
  // through the error hook).
  void write(Files& files, long r, const std::string& label, const std::array<double, 12>& values);
  WorkIndexRow read(long r);

 private:
  WorkIndexForm form_;
  std::shared_ptr<RecordFile> file_;
};

}  // namespace klv
