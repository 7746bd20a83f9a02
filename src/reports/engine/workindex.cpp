/*
 * Keeps one label and twelve numbers per record in a random-access file, in the number type the
 * form chooses: Double, Single or Int16. That type fixes both the record length and the place of
 * the numbers, so a file has to be written and read under the same form. Writing and reading use
 * the file handle unchecked, so open or rebuild must come first.
 */
#include "reports/engine/workindex.h"

#include "platform/basic.h"

namespace klv {

void WorkIndex::open(Files& files) {
  file_ = files.openRecords(form_.dosName, WorkIndexRecord::length(form_.value));
}

void WorkIndex::rebuild(Files& files) {
  // file_ is set here and again after the removal, since the first handle is closed by then.
  open(files);
  file_->close();
  files.remove(form_.dosName);
  open(files);
}

void WorkIndex::write(Files& files, long r, const std::string& label, const std::array<double, 12>& values) {
  Record rec(WorkIndexRecord::length(form_.value));
  rec.set(WorkIndexRecord::rowLabel, label);
  const Field mv = WorkIndexRecord::monthValues(form_.value);
  for (std::uint32_t m = 0; m < 12; ++m) {
    switch (form_.value) {
      case IndexValue::Double: rec.setDouble(mv, m, values[m]); break;
      // The value is narrowed to float, so a read gives back single precision only.
      case IndexValue::Single: rec.setSingle(mv, m, static_cast<float>(values[m])); break;
      case IndexValue::Int16: {
        std::int16_t v = 0;
        // A value out of the integer range is an overflow: the handler ends the run.
        files.hook().attempt([&] { v = cint(values[m]); });
        rec.setI16(mv, m, v);
        break;
      }
    }
  }
  file_->write(r, rec);
}

WorkIndexRow WorkIndex::read(long r) {
  Record rec = file_->read(r);
  WorkIndexRow row;
  row.rowLabel = rec.get(WorkIndexRecord::rowLabel);
  const Field mv = WorkIndexRecord::monthValues(form_.value);
  for (std::uint32_t m = 0; m < 12; ++m) {
    switch (form_.value) {
      case IndexValue::Double: row.monthValues[m] = rec.dbl(mv, m); break;
      case IndexValue::Single: row.monthValues[m] = rec.single(mv, m); break;
      case IndexValue::Int16: row.monthValues[m] = rec.i16(mv, m); break;
    }
  }
  return row;
}

}  // namespace klv
