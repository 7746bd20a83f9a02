#pragma once
// Fixed-length records: a byte buffer with little-endian 16-bit integers, IEEE
// singles and doubles and blank-padded text at byte offsets. Every record
// layout is written once as a table of Field entries (offset from 0, width).
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace klv {

enum class FieldType : std::uint8_t { Text, Int16, Single, Double, Byte };

struct Field {
  std::uint32_t offset;  // from 0
  std::uint32_t width;   // bytes
  FieldType type;
  // Bytes of one element.
  constexpr std::uint32_t elementSize() const {
    return type == FieldType::Int16 ? 2 : type == FieldType::Single ? 4 : type == FieldType::Double ? 8 : 1;
  }
  // Elements in the field (year arrays, grids, vectors; 1 for a single value).
  constexpr std::uint32_t count() const { return width / elementSize(); }
  // For year arrays and grids: the byte offset of element i (from 0). An index
  // past the field's elements is a fault of the caller, never the next field.
  constexpr std::uint32_t at(std::uint32_t i) const {
    // i >= count(), without the division (this is on every cell's way).
    if ((std::uint64_t{i} + 1) * elementSize() > width) [[unlikely]]
      throw std::out_of_range("element past the end of a record field");
    return offset + i * elementSize();
  }
  constexpr std::uint32_t end() const { return offset + width; }
};

constexpr Field text(std::uint32_t pos1, std::uint32_t width) { return {pos1 - 1, width, FieldType::Text}; }
constexpr Field int16At(std::uint32_t pos1, std::uint32_t count = 1) { return {pos1 - 1, 2 * count, FieldType::Int16}; }
constexpr Field singleAt(std::uint32_t pos1, std::uint32_t count = 1) { return {pos1 - 1, 4 * count, FieldType::Single}; }
constexpr Field doubleAt(std::uint32_t pos1, std::uint32_t count = 1) { return {pos1 - 1, 8 * count, FieldType::Double}; }
constexpr Field byteAt(std::uint32_t pos1, std::uint32_t count = 1) { return {pos1 - 1, count, FieldType::Byte}; }

class Record {
 public:
  Record() = default;
  explicit Record(std::size_t length, std::uint8_t fill = 0) : bytes_(length, fill) {}
  explicit Record(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t size() const { return bytes_.size(); }
  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  bool operator==(const Record&) const = default;

  std::uint8_t byte(std::uint32_t off) const { return bytes_.at(off); }
  void setByte(std::uint32_t off, std::uint8_t v) { bytes_.at(off) = v; }

  std::int16_t i16(std::uint32_t off) const {
    check(off, 2);
    return static_cast<std::int16_t>(loadLittle<std::uint16_t>(off));
  }
  void setI16(std::uint32_t off, std::int16_t v) {
    check(off, 2);
    storeLittle(off, static_cast<std::uint16_t>(v));
  }
  float single(std::uint32_t off) const {
    check(off, 4);
    return std::bit_cast<float>(loadLittle<std::uint32_t>(off));
  }
  void setSingle(std::uint32_t off, float f) {
    check(off, 4);
    storeLittle(off, std::bit_cast<std::uint32_t>(f));
  }
  double dbl(std::uint32_t off) const {
    check(off, 8);
    return std::bit_cast<double>(loadLittle<std::uint64_t>(off));
  }
  void setDouble(std::uint32_t off, double d) {
    check(off, 8);
    storeLittle(off, std::bit_cast<std::uint64_t>(d));
  }
  std::string str(std::uint32_t off, std::uint32_t width) const {
    check(off, width);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + off), width);
  }
  // Stores text blank-padded (or cut) to the width.
  void setStr(std::uint32_t off, std::uint32_t width, std::string_view s) {
    check(off, width);
    for (std::uint32_t i = 0; i < width; ++i) bytes_[off + i] = i < s.size() ? static_cast<std::uint8_t>(s[i]) : ' ';
  }

  // Field forms.
  std::string get(const Field& f) const { return str(f.offset, f.width); }
  void set(const Field& f, std::string_view s) { setStr(f.offset, f.width, s); }
  std::int16_t i16(const Field& f, std::uint32_t i = 0) const { return i16(f.at(i)); }
  void setI16(const Field& f, std::uint32_t i, std::int16_t v) { setI16(f.at(i), v); }
  float single(const Field& f, std::uint32_t i = 0) const { return single(f.at(i)); }
  // Every element of a single-precision field, into out[0] onward (one bounds check).
  void singles(const Field& f, float* out) const;
  void setSingle(const Field& f, std::uint32_t i, float v) { setSingle(f.at(i), v); }
  double dbl(const Field& f, std::uint32_t i = 0) const { return dbl(f.at(i)); }
  void setDouble(const Field& f, std::uint32_t i, double v) { setDouble(f.at(i), v); }
  // Fills a field's bytes with one value (zeros, blanks, 255).
  void fill(const Field& f, std::uint8_t v) {
    check(f.offset, f.width);
    std::memset(bytes_.data() + f.offset, v, f.width);
  }

 private:
  void check(std::uint32_t off, std::uint32_t width) const {
    if (static_cast<std::size_t>(off) + width > bytes_.size()) [[unlikely]]
      outOfRange(off, width);
  }
  [[noreturn]] void outOfRange(std::uint32_t off, std::uint32_t width) const;
  // The unsigned number stored least significant byte first at off (checked by the caller).
  template <class U>
  U loadLittle(std::uint32_t off) const {
    U u = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&u, bytes_.data() + off, sizeof u);
    } else {
      for (int i = sizeof u - 1; i >= 0; --i) u = static_cast<U>(u << 8 | bytes_[off + static_cast<std::uint32_t>(i)]);
    }
    return u;
  }
  template <class U>
  void storeLittle(std::uint32_t off, U u) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(bytes_.data() + off, &u, sizeof u);
    } else {
      for (std::uint32_t i = 0; i < sizeof u; ++i) bytes_[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace klv
