#pragma once
// The ranking files on drive C:: the day, month-to-date and year-to-date lists
// (one 53-byte entry a record, record number = place) and the ranking table
// that merges them position by position (155 bytes: the position and three
// 51-byte entries). The high movers rank PLUs, the productivity report waiter
// cards; the two entry layouts differ only in their leading text fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record.h"

namespace klv {

// The fields of one entry, at their offsets within a list record (a table
// entry is the same bytes without the keep mark). A layout without a check
// code has a zero-width checkCode.
struct RankingEntryLayout {
  Field code, shortName, name, checkCode, periodUnits, periodAmount, saleDays;
};

namespace HighMoverEntryRecord {
inline constexpr std::size_t kLength = 53;
inline constexpr Field pluCode = text(1, 5);
inline constexpr Field shortName = text(6, 8);
inline constexpr Field name = text(14, 24);
inline constexpr Field periodUnits = singleAt(38);   // units of the period
inline constexpr Field periodAmount = doubleAt(42);  // amount of the period
inline constexpr Field saleDays = int16At(50);       // days added (1 in the day list)
inline constexpr Field keepMark = int16At(52);       // always 1
inline constexpr RankingEntryLayout kLayout{pluCode, shortName, name, text(38, 0), periodUnits, periodAmount,
                                            saleDays};
}  // namespace HighMoverEntryRecord

namespace ProductivityEntryRecord {
inline constexpr std::size_t kLength = 53;
inline constexpr Field waiterNumber = text(1, 4);
inline constexpr Field shortName = text(5, 8);
inline constexpr Field name = text(13, 24);
inline constexpr Field checkCode = text(37, 1);
inline constexpr Field periodUnits = singleAt(38);
inline constexpr Field periodAmount = doubleAt(42);
inline constexpr Field saleDays = int16At(50);
inline constexpr Field keepMark = int16At(52);
inline constexpr RankingEntryLayout kLayout{waiterNumber, shortName, name, checkCode, periodUnits, periodAmount,
                                            saleDays};
}  // namespace ProductivityEntryRecord

// DMAIND.KLV (high movers) and PROIND.KLV (productivity): record = position.
namespace RankingTableRecord {
inline constexpr std::size_t kLength = 155;
inline constexpr std::size_t kEntryLength = 51;
inline constexpr Field position = int16At(1);
inline constexpr Field dayEntry = byteAt(3, 51);
inline constexpr Field monthEntry = byteAt(54, 51);
inline constexpr Field yearEntry = byteAt(105, 51);
}  // namespace RankingTableRecord

// One entry as it stands in a record's bytes: its texts point into them.
struct RankingEntryView {
  std::string_view code, shortName, name, checkCode;
  float units = 0;
  double amount = 0;
  int saleDays = 0;
};

// One entry as the programs hold it.
struct RankingEntry {
  std::string code, shortName, name, checkCode;  // blank-padded to their widths
  float units = 0;
  double amount = 0;
  int saleDays = 0;
  // The name, or the short name and 16 blanks when the name is blank.
  std::string displayName() const;
  RankingEntryView view() const { return {code, shortName, name, checkCode, units, amount, saleDays}; }
};

// An entry for which a list has no record at a position: blank texts, zeros.
RankingEntry emptyRankingEntry(const RankingEntryLayout& layout);
// A list record (53 bytes, keep mark 1) and back.
Record rankingListRecord(const RankingEntryLayout& layout, const RankingEntry& e);
// The same into a 53-byte record (every byte of it is set), or in two parts:
// the texts of the entity, then the sums of one period and the keep mark.
void putRankingListRecord(Record& out, const RankingEntryLayout& layout, const RankingEntry& e);
void putRankingListTexts(Record& out, const RankingEntryLayout& layout, std::string_view code,
                         std::string_view shortName, std::string_view name, std::string_view checkCode);
void putRankingListSums(Record& out, const RankingEntryLayout& layout, float units, double amount, int saleDays);
RankingEntry rankingEntryFrom(const RankingEntryLayout& layout, const Record& listRecord);
// Table record p: the three entries, each with its display name.
Record rankingTableRecord(const RankingEntryLayout& layout, int position, const RankingEntry& day,
                          const RankingEntry& month, const RankingEntry& year);
// Table record p into out (155 bytes) from the list records at position p of
// the three lists (53 bytes each; the empty entry's list record for a list
// that has ended): each entry's first 51 bytes, with its display name.
void putRankingTableRecord(std::uint8_t* out, const RankingEntryLayout& layout, int position,
                           const std::array<const std::uint8_t*, 3>& listRecords);
// Entry `which` (0 day, 1 month, 2 year) of a table record.
RankingEntry tableEntry(const RankingEntryLayout& layout, const Record& tableRecord, int which);
// The same over the record's bytes, which must outlive the view.
RankingEntryView tableEntryView(const RankingEntryLayout& layout, const Record& tableRecord, int which);

}  // namespace klv
