#pragma once
// Day slot of a date: (month - 1) x 31 + day, 1 to 372. Every month has 31
// slots (30 February and the like are slots too); the year is not stored.
#include <cstdint>
#include <string_view>

namespace klv {

inline constexpr int kDaySlots = 372;

struct DaySlot {
  int value = 0;  // 1-372

  static constexpr DaySlot of(int month, int day) { return DaySlot{(month - 1) * 31 + day}; }
  // A typed "mmdd" (digits already checked).
  static DaySlot fromMmdd(std::string_view mmdd);

  // Back to month and day: month = (s + 31) / 31, day = s mod 31; a day of 0
  // is the 31st of the month before.
  constexpr int month() const {
    int m = (value + 31) / 31;
    return value % 31 == 0 && m > 1 ? m - 1 : m;
  }
  constexpr int day() const { return value % 31 == 0 ? 31 : value % 31; }

  // Element of a YearArray (Field::at) and its byte offset within the field.
  constexpr std::uint32_t cell() const { return static_cast<std::uint32_t>(value - 1); }

  constexpr bool valid() const { return value >= 1 && value <= kDaySlots; }
  constexpr bool operator==(const DaySlot&) const = default;
  constexpr auto operator<=>(const DaySlot&) const = default;
};

// Record number of VTAHO2.KLV for an hour (1-24, or beyond) and a day slot.
constexpr long hourDayRecordNumber(int hour, DaySlot slot) {
  return static_cast<long>(hour - 1) * kDaySlots + slot.value;
}

}  // namespace klv
