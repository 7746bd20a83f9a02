#include "platform/record.h"

#include <stdexcept>

namespace klv {

void Record::check(std::uint32_t off, std::uint32_t width) const {
  if (static_cast<std::size_t>(off) + width > bytes_.size())
    throw std::out_of_range("record field beyond the record: offset " + std::to_string(off) + " width " +
                            std::to_string(width) + " record " + std::to_string(bytes_.size()));
}

}  // namespace klv
