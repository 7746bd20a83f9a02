#pragma once
// The records of the maintenance programs and their pick lists: the card
// editor's pick record and the two kinds of pick-list index on drive C:.
#include "platform/record.h"

namespace klv {

// I55XME.KLV record 1: what the card editor and its waiter lists say to each other.
namespace WaiterPickRecord {
inline constexpr std::size_t kLength = 10;
inline constexpr const char* kFile = "I55XME.KLV";
inline constexpr Field listRow = int16At(1);     // the editor writes 10
inline constexpr Field listColumn = int16At(3);  // the editor writes 20
inline constexpr Field waiterNumber = text(5, 4);
inline constexpr Field pickResult = int16At(9);  // 1 = a waiter was chosen
}  // namespace WaiterPickRecord

// An entry of a report pick list's index: the code (2 to 5 characters by
// list), the short name and the keep mark.
struct PickIndexLayout {
  Field code, shortName, keepMark;
  std::size_t length;
};
constexpr PickIndexLayout pickIndexLayout(std::uint32_t codeWidth) {
  return {text(1, codeWidth), text(codeWidth + 1, 8), int16At(codeWidth + 9), codeWidth + 10};
}

// C:O22IND.KLV: an entry of the card editor's waiter lists.
namespace WaiterListIndexRecord {
inline constexpr std::size_t kLength = 40;
inline constexpr Field waiterNumber = text(1, 4);
inline constexpr Field name = text(5, 24);
inline constexpr Field shortName = text(29, 8);
inline constexpr Field groupText = text(37, 2);  // "05", "12"
inline constexpr Field keepMark = int16At(39);
}  // namespace WaiterListIndexRecord

}  // namespace klv
