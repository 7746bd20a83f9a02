#include "reports/rankings/records.h"

#include "platform/text.h"

namespace klv {
namespace {

constexpr Field kEntries[3] = {RankingTableRecord::dayEntry, RankingTableRecord::monthEntry,
                               RankingTableRecord::yearEntry};

// The entry's bytes at `base` of a record.
void putEntry(Record& r, std::uint32_t base, const RankingEntryLayout& l, const RankingEntry& e) {
  auto at = [base](const Field& f) { return Field{f.offset + base, f.width, f.type}; };
  r.set(at(l.code), e.code);
  r.set(at(l.shortName), e.shortName);
  r.set(at(l.name), e.name);
  if (l.checkCode.width) r.set(at(l.checkCode), e.checkCode);
  r.setSingle(at(l.periodUnits), 0, e.units);
  r.setDouble(at(l.periodAmount), 0, e.amount);
  r.setI16(at(l.saleDays), 0, static_cast<std::int16_t>(e.saleDays));
}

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
  putEntry(r, 0, l, e);
  r.setI16(HighMoverEntryRecord::keepMark, 0, 1);
  return r;
}

RankingEntry rankingEntryFrom(const RankingEntryLayout& l, const Record& listRecord) {
  return getEntry(listRecord, 0, l);
}

Record rankingTableRecord(const RankingEntryLayout& l, int position, const RankingEntry& day,
                          const RankingEntry& month, const RankingEntry& year) {
  Record r(RankingTableRecord::kLength, ' ');
  r.setI16(RankingTableRecord::position, 0, static_cast<std::int16_t>(position));
  const RankingEntry* entries[3] = {&day, &month, &year};
  for (int i = 0; i < 3; ++i) {
    RankingEntry shown = *entries[i];
    shown.name = shown.displayName();
    putEntry(r, kEntries[i].offset, l, shown);
  }
  return r;
}

RankingEntry tableEntry(const RankingEntryLayout& l, const Record& tableRecord, int which) {
  return getEntry(tableRecord, kEntries[which].offset, l);
}

}  // namespace klv
