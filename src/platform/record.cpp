/*
 * Reads a whole field of singles under one bounds check, and builds the exception text for a
 * failed check.
 */
#include "platform/record.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace klv {

void Record::singles(const Field& f, float* out) const {
  check(f.offset, f.width);
  if constexpr (std::endian::native == std::endian::little) {
    // Whole elements count: a width of 10 copies 8 bytes, two floats, as the loop below would.
    std::memcpy(out, bytes_.data() + f.offset, f.width / 4 * 4);
    return;
  }
  for (std::uint32_t i = 0; i < f.width / 4; ++i) {
    out[i] = std::bit_cast<float>(loadLittle<std::uint32_t>(f.offset + 4 * i));
  }
}

void Record::outOfRange(std::uint32_t off, std::uint32_t width) const {
  throw std::out_of_range("record field beyond the record: offset " + std::to_string(off) + " width " +
                          std::to_string(width) + " record " + std::to_string(bytes_.size()));
}

}  // namespace klv
