#pragma once
// Hour records of VTAHOR.KLV made by field, a run of an hour report through
// its main flow, and its expected export file (the units reports' export with
// the hour line after the title).
#include <map>
#include <string>
#include <vector>

#include "units/units_fixture.h"

namespace klv::test {

namespace H = HourStatsRecord;

// Hour records by hour (1 to 24), written to VTAHOR.KLV at once.
class HourStatsBuilder {
 public:
  // A single cell (salesAmount, salesUnits, cancelledAmount, cancelledUnits).
  HourStatsBuilder& single(const Field& f, int hour, int month, int day, float v) {
    rec(hour).setSingle(f, index(month, day), v);
    return *this;
  }
  // A 16-bit cell (customers, checks, notes).
  HourStatsBuilder& count(const Field& f, int hour, int month, int day, std::int16_t v) {
    rec(hour).setI16(f, index(month, day), v);
    return *this;
  }
  void write(ProgramContext& ctx) const {
    auto f = ctx.files.openRecords(H::kFile, H::kLength);
    for (const auto& [hour, r] : records_) f->write(hour, r);
    f->close();
  }

 private:
  static std::uint32_t index(int month, int day) { return static_cast<std::uint32_t>(DaySlot::of(month, day).value - 1); }
  Record& rec(int hour) { return records_.try_emplace(hour, H::kLength).first->second; }
  std::map<long, Record> records_;
};

// The keys of a range typed in full ("07", "10") and the proposed name taken.
inline std::vector<Key> rangeKeys(const std::string& from, const std::string& to, std::vector<Key> after) {
  std::vector<Key> k;
  for (char c : from) k.push_back(Key::chr(c));
  if (from.size() < 2) k.push_back(enter());
  for (char c : to) k.push_back(Key::chr(c));
  if (to.size() < 2) k.push_back(enter());
  k.push_back(enter());
  k.insert(k.end(), after.begin(), after.end());
  return k;
}

// The export file of an hour report: the 35-row (or 34-row) export with "HORA: ..." as line 5.
inline std::string expectedHourExport(const char* title, const std::string& hours, const Cells& cells,
                                      const std::vector<std::pair<const char*, std::string>>& annual,
                                      const std::vector<const char*>& summary = kRows35) {
  std::string out = expectedExport(title, nullptr, summary, cells, annual);
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) at = out.find("\r\n", at) + 2;
  return out.insert(at, "\"HORA: " + hours + "\"\r\n");
}

}  // namespace klv::test
