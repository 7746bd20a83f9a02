/*
 * Converts ranking entries between RankingEntry values and the fixed bytes of list and table
 * records. The writers fill a 53-byte list record, the texts and the sums separately, and
 * putRankingTableRecord places three such records behind a position in one table record. The
 * layout passed to each routine says where the fields stand, so the same code serves PLUs and
 * waiter cards.
 */
#include "reports/rankings/records.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "platform/text.h"

namespace klv {
namespace {

constexpr Field kEntries[3] = {RankingTableRecord::dayEntry, RankingTableRecord::monthEntry,
                               RankingTableRecord::yearEntry};

// Each layout field is shifted by base, the entry's offset in the record: 0 for a list record, 53
// for the month entry of a table record, whose amount (offset 41 in the entry) is then read at
// offset 94.
RankingEntry getEntry(const Record& r, std::uint32_t base, const RankingEntryLayout& l) {
  auto at = [base](const Field& f) { return Field{f.offset + base, f.width, f.type}; };
  RankingEntry e;
  e.code = r.get(at(l.code));
  e.shortName = r.get(at(l.shortName));
  e.name = r.get(at(l.name));
  if (l.checkCode.width) e.checkCode = r.get(at(l.checkCode));
  e.units = r.single(at(l.periodUnits));
  e.amount = r.dbl(at(l.periodAmount));
  e.saleDays = r.i16(at(l.saleDays));
  return e;
}

}  // namespace

// The 8 characters and 16 blanks add up to 24, the width of the name field in both layouts, so
// columns stay aligned.
std::string RankingEntry::displayName() const {
  if (!trimRight(name).empty()) return name;
  return padRight(shortName, 8) + std::string(16, ' ');
}

RankingEntry emptyRankingEntry(const RankingEntryLayout& l) {
  RankingEntry e;
  e.code = std::string(l.code.width, ' ');
  e.shortName = std::string(l.shortName.width, ' ');
  e.name = std::string(l.name.width, ' ');
  e.checkCode = std::string(l.checkCode.width, ' ');
  return e;
}

Record rankingListRecord(const RankingEntryLayout& l, const RankingEntry& e) {
  Record r(HighMoverEntryRecord::kLength, ' ');
  putRankingListRecord(r, l, e);
  return r;
}

void putRankingListRecord(Record& out, const RankingEntryLayout& l, const RankingEntry& e) {
  putRankingListTexts(out, l, e.code, e.shortName, e.name, e.checkCode);
  putRankingListSums(out, l, e.units, e.amount, e.saleDays);
}

namespace {

// putValue copies the machine's own bytes, so a big-endian machine would store the numbers
// reversed.
static_assert(std::endian::native == std::endian::little, "the list records hold little-endian values");

// A text blank-padded (or cut) to its field of a list record.
void putText(std::uint8_t* record, const Field& f, std::string_view s) {
  // A 30-character name in a 24-character field copies 24 and fills none; a 3-character code in a
  // 5-character field copies 3 and fills 2, so no old bytes remain.
  const std::size_t n = std::min<std::size_t>(s.size(), f.width);
  std::memcpy(record + f.offset, s.data(), n);
  std::memset(record + f.offset + n, ' ', f.width - n);
}

// Writes sizeof v bytes whatever f.width says, so the caller must pass the field's exact type:
// float, double or std::int16_t. memcpy is needed because a field such as the amount, at offset
// 41, is not aligned.
template <class T>
void putValue(std::uint8_t* record, const Field& f, T v) {
  std::memcpy(record + f.offset, &v, sizeof v);
}

}  // namespace

void putRankingListTexts(Record& out, const RankingEntryLayout& l, std::string_view code, std::string_view shortName,
                         std::string_view name, std::string_view checkCode) {
  // The writes below go to the raw bytes without bounds checks, so the length has to be settled
  // first.
  if (out.size() != HighMoverEntryRecord::kLength) throw std::out_of_range("a list record of another length");
  putText(out.data(), l.code, code);
  putText(out.data(), l.shortName, shortName);
  putText(out.data(), l.name, name);
  if (l.checkCode.width) putText(out.data(), l.checkCode, checkCode);
}

// Leaves the texts untouched, so a record can take the sums of another period for the same entity.
// saleDays is stored in 16 bits and must not exceed 32767. The keep mark is not in the layout, but
// both entities have it at the same column.
void putRankingListSums(Record& out, const RankingEntryLayout& l, float units, double amount, int saleDays) {
  if (out.size() != HighMoverEntryRecord::kLength) throw std::out_of_range("a list record of another length");
  putValue(out.data(), l.periodUnits, units);
  putValue(out.data(), l.periodAmount, amount);
  putValue(out.data(), l.saleDays, static_cast<std::int16_t>(saleDays));
  putValue(out.data(), HighMoverEntryRecord::keepMark, std::int16_t{1});
}

RankingEntry rankingEntryFrom(const RankingEntryLayout& l, const Record& listRecord) {
  return getEntry(listRecord, 0, l);
}

// t needs 155 writable bytes and each list pointer at least 51 readable ones; neither is checked
// here. The position is stored low byte first: 300 becomes 44 and 1.
void putRankingTableRecord(std::uint8_t* t, const RankingEntryLayout& l, int position,
                           const std::array<const std::uint8_t*, 3>& listRecords) {
  const auto p = static_cast<std::uint16_t>(position);
  t[RankingTableRecord::position.offset] = static_cast<std::uint8_t>(p & 0xFF);
  t[RankingTableRecord::position.offset + 1] = static_cast<std::uint8_t>(p >> 8);
  for (int i = 0; i < 3; ++i) {
    std::uint8_t* e = t + kEntries[i].offset;
    // Taking 51 of the 53 bytes drops the keep mark, the last two bytes of a list record.
    std::memcpy(e, listRecords[static_cast<std::size_t>(i)], RankingTableRecord::kEntryLength);
    // The display name: a blank name shows the short name and 16 blanks.
    std::uint8_t* name = e + l.name.offset;
    if (std::all_of(name, name + l.name.width, [](std::uint8_t c) { return c == ' '; })) {
      const std::string shown = padRight(std::string_view(reinterpret_cast<const char*>(e + l.shortName.offset),
                                                          l.shortName.width),
                                         8) +
                                std::string(16, ' ');
      for (std::uint32_t k = 0; k < l.name.width; ++k)
        name[k] = k < shown.size() ? static_cast<std::uint8_t>(shown[k]) : ' ';
    }
  }
}

Record rankingTableRecord(const RankingEntryLayout& l, int position, const RankingEntry& day,
                          const RankingEntry& month, const RankingEntry& year) {
  const Record lists[3] = {rankingListRecord(l, day), rankingListRecord(l, month), rankingListRecord(l, year)};
  Record out(RankingTableRecord::kLength);
  putRankingTableRecord(out.data(), l, position, {lists[0].data(), lists[1].data(), lists[2].data()});
  return out;
}

RankingEntry tableEntry(const RankingEntryLayout& l, const Record& tableRecord, int which) {
  return getEntry(tableRecord, kEntries[which].offset, l);
}

RankingEntryView tableEntryView(const RankingEntryLayout& l, const Record& tableRecord, int which) {
  if (tableRecord.size() != RankingTableRecord::kLength) throw std::out_of_range("a table record of another length");
  const std::uint8_t* e = tableRecord.data() + kEntries[which].offset;
  auto textOf = [e](const Field& f) { return std::string_view(reinterpret_cast<const char*>(e + f.offset), f.width); };
  // The second argument selects the type to read (0.0f a float, 0.0 a double) and serves as the
  // buffer for the unaligned bytes.
  auto valueOf = [e]<class T>(const Field& f, T v) {
    std::memcpy(&v, e + f.offset, sizeof v);
    return v;
  };
  RankingEntryView v;
  v.code = textOf(l.code);
  v.shortName = textOf(l.shortName);
  v.name = textOf(l.name);
  v.checkCode = textOf(l.checkCode);
  v.units = valueOf(l.periodUnits, 0.0f);
  v.amount = valueOf(l.periodAmount, 0.0);
  v.saleDays = valueOf(l.saleDays, std::int16_t{0});
  return v;
}

}  // namespace klv
