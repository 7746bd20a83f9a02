#pragma once
// Data directories for the ranking tests: the workday record, the parameters
// record and statistics records written by field, a day file whose check
// header carries the sale date, and runs of the ranking programs in process.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "daydata/posbuilder.h"
#include "platform/text.h"
#include "reports/engine/model/export.h"
#include "reports/rankings/start.h"
#include "shared/records.h"
#include "statsdb/dayslot.h"
#include "statsdb/records.h"
#include "testkit/bench.h"
#include "testkit/printdecode.h"

namespace klv::test {

// One day of a PLU or a waiter card: month, day, units, amount.
struct DayCell {
  int month, day;
  float units, amount;
};

struct Entity {
  std::string code, name, shortName;
  std::vector<DayCell> days;
  std::string checkCode = "A";
  std::uint8_t status = 0;
};

struct RankingData {
  std::string classTable = "AB A    ";
  std::string amountFilter = "0";
  int printLimit = 0;
  std::vector<Entity> plus, waiters;
  std::vector<std::pair<int, double>> salesDays;  // day slot, amount in VTATOT.KLV

  // One statistics record per entity, numbered from 1.
  static void writeEntities(const TestBench& b, const std::vector<Entity>& entities, const Record& fresh,
                            const char* file, Field code, Field name, Field shortName, Field checkCode, Field units,
                            Field amount) {
    long n = 0;
    for (const Entity& e : entities) {
      Record r = fresh;
      r.setByte(0, e.status);
      r.set(code, e.code);
      r.set(name, e.name);
      r.set(shortName, e.shortName);
      if (checkCode.width) r.set(checkCode, e.checkCode);
      for (const DayCell& d : e.days) {
        const std::uint32_t c = DaySlot::of(d.month, d.day).cell();
        r.setSingle(units, c, d.units);
        r.setSingle(amount, c, d.amount);
      }
      fixture::writeRecord(b.data(file), ++n, r);
    }
  }

  void write(const TestBench& b) const {
    fixture::writeRecord(b.data(WorkdayRecord::kFile), 1,
                         fixture::workdayRecord("REST TEST", "15", "Mar", "26", "260315"));
    // No option asks a password.
    for (long option = 1; option <= 60; ++option)
      fixture::writeRecord(b.data(AccessPasswordRecord::kFile), option, Record(AccessPasswordRecord::kLength, ' '));
    Record p = fixture::parametersRecord("REST TEST", "12345", 100, 100, static_cast<float>(waiters.size()),
                                         static_cast<float>(plus.size()));
    p.set(ParametersRecord::optionFlags, "0" + std::string("0") + "0" + amountFilter);
    p.set(ParametersRecord::classTable, classTable);
    p.setI16(ParametersRecord::printLimit, 0, static_cast<std::int16_t>(printLimit));
    fixture::writeRecord(b.data(ParametersRecord::kFile), 1, p);
    writeEntities(b, plus, newPluRecord(), PluStatsRecord::kFile, PluStatsRecord::pluCode, PluStatsRecord::name,
                  PluStatsRecord::shortName, text(1, 0), PluStatsRecord::salesUnits, PluStatsRecord::salesAmount);
    writeEntities(b, waiters, newWaiterCard(), WaiterCardRecord::kFile, WaiterCardRecord::waiterNumber,
                  WaiterCardRecord::name, WaiterCardRecord::shortName, WaiterCardRecord::checkCode,
                  WaiterCardRecord::salesUnits, WaiterCardRecord::salesAmount);
    for (const auto& [slot, amount] : salesDays) {
      Record t(DayTotalsRecord::kLength, 0);
      t.setDouble(DayTotalsRecord::salesAmount, gridCell(3, 2), amount);
      fixture::writeRecord(b.data(DayTotalsRecord::kFile), slot, t);
    }
  }
};

// A day file of `records` lines whose check header stands at record
// `headerAt` (0: none) with its date (mmddyy) in columns 10-15 and the file
// header's creation date in columns 41-46 of every line.
inline void writeDayFile(const TestBench& b, int records, const std::vector<int>& headersAt,
                         const std::string& headerDate, const std::string& creationColumns = "      ") {
  std::string bytes;
  for (int r = 1; r <= records; ++r) {
    std::string line(128, ' ');
    const bool header = std::find(headersAt.begin(), headersAt.end(), r) != headersAt.end();
    line[8] = header ? '0' : '1';
    if (header) line.replace(9, 6, headerDate);
    line.replace(40, 6, creationColumns);
    bytes += line;
  }
  b.writeFile("ORDER1.QUE", bytes);
}
inline void writeDayFile(const TestBench& b, int records, int headerAt, const std::string& headerDate,
                         const std::string& creationColumns = "      ") {
  writeDayFile(b, records, std::vector<int>{headerAt}, headerDate, creationColumns);
}

inline std::vector<std::string> csvLines(const std::string& csv) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(toUtf8(csv.substr(at, end - at)));
  return lines;
}

// A single's value as the export writes it (at double precision).
inline std::string single(float v) { return exportNumber(static_cast<double>(v)); }

// The export lines before the rows: date, title, company, sale date and the
// report's title (the class line and the headings follow).
inline std::vector<std::string> exportHeading(const std::string& reportTitle) {
  return {"\"FECHA: 15-Mar-2026\"", "\"ANALISIS ANUAL\"", "\"REST TEST\"", "\"Ventas del \",\"15-Mar-2026\"",
          "\"" + reportTitle + "\""};
}

// "ANUAL" and twelve empty texts.
inline std::string annualLine() {
  std::string annual = "\"ANUAL\"";
  for (int i = 0; i < 12; ++i) annual += ",\"\"";
  return annual;
}

// The keys of an interactive run up to the browse: the date, the class (when
// asked) and Enter at the export name.
inline std::vector<Key> entryKeys(const std::string& date, const std::string& classLetter) {
  std::vector<Key> k;
  for (char c : date) k.push_back(Key::chr(c));
  for (char c : classLetter) k.push_back(Key::chr(c));
  k.push_back(Key::chr(key::Enter));
  return k;
}

}  // namespace klv::test
