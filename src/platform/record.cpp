#include "platform/record.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace klv {

void Record::singles(const Field& f, float* out) const {
  check(f.offset, f.width);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, bytes_.data() + f.offset, f.width / 4 * 4);
    return;
  }
  for (std::uint32_t i = 0; i < f.width / 4; ++i) {
    const std::uint32_t off = f.offset + 4 * i;
    std::uint32_t u = 0;
    for (int b = 3; b >= 0; --b) u = (u << 8) | bytes_[off + static_cast<std::uint32_t>(b)];
    std::memcpy(&out[i], &u, 4);
  }
}

void Record::check(std::uint32_t off, std::uint32_t width) const {
  if (static_cast<std::size_t>(off) + width > bytes_.size())
    throw std::out_of_range("record field beyond the record: offset " + std::to_string(off) + " width " +
                            std::to_string(width) + " record " + std::to_string(bytes_.size()));
}

}  // namespace klv
