/*
 * Keeps twelve monthly values per grid row in a file of fixed-length records, in the number type
 * that form_ names. write converts doubles to that type and read widens them again, so both have
 * to agree on form and offsets. open or rebuild must come first, because both use file_ without
 * testing it.
 */
#include "reports/engine/model/workindex.h"

#include <cmath>
#include <limits>

#include "platform/basic.h"
#include "platform/errors.h"

namespace klv {

namespace {

// A whole number of the 32-bit form: nearest, half to even; error 6 outside.
std::int32_t wholeValue(double v) {
  // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(v);
  // The negated test also catches NaN, which fails both comparisons; it must precede the cast,
  // which is undefined out of range.
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
    throw DosError(dos::Overflow, "Overflow");
  return static_cast<std::int32_t>(r);
}

void setI32(Record& rec, std::uint32_t off, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  // Lowest byte first: 258 is stored as 2, 1, 0, 0.
  for (std::uint32_t i = 0; i < 4; ++i) rec.setByte(off + i, static_cast<std::uint8_t>(u >> (8 * i)));
}

std::int32_t i32(const Record& rec, std::uint32_t off) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | rec.byte(off + static_cast<std::uint32_t>(i));
  return static_cast<std::int32_t>(u);
}

}  // namespace

void WorkIndex::open(Files& files) {
  file_ = files.openRecords(form_.dosName, WorkIndexRecord::length(form_.value));
}

void WorkIndex::rebuild(Files& files) {
  open(files);
  // The handle is closed before its file is removed, and the second open replaces it.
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
      case IndexValue::Single: rec.setSingle(mv, m, static_cast<float>(values[m])); break;
      case IndexValue::Int16: {
        // v is assigned only when the conversion succeeds, so it is still 0 if attempt returns
        // after an error.
        std::int16_t v = 0;
        // A value out of the integer range is an overflow: the handler ends the run.
        files.hook().attempt([&] { v = cint(values[m]); });
        rec.setI16(mv, m, v);
        break;
      }
      case IndexValue::Int32: {
        std::int32_t v = 0;
        files.hook().attempt([&] { v = wholeValue(values[m]); });
        // With 4-byte values, m = 2 lands at offset 3 + 2 * 4 = 11.
        setI32(rec, WorkIndexRecord::monthOffset(form_.value, m), v);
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
      case IndexValue::Int32: row.monthValues[m] = i32(rec, WorkIndexRecord::monthOffset(form_.value, m)); break;
    }
  }
  return row;
}

}  // namespace klv
