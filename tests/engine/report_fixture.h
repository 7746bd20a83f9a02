#pragma once
// Small statistics files for the report engine's tests, made by field.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/context.h"
#include "platform/record.h"
#include "reports/engine/flows/start.h"
#include "reports/engine/model/catalog.h"
#include "reports/engine/model/program.h"
#include "reports/engine/views/views.h"
#include "shared/records.h"
#include "shared/workdayread.h"
#include "statsdb/dayslot.h"
#include "statsdb/records.h"
#include "testkit/bench.h"

namespace klv::test {

// The keys the report tests type most.
inline Key enter() { return Key::chr(key::Enter); }
inline Key ext(int scan) { return Key::ext(scan); }

// Day totals records by day slot, written to VTATOT.KLV at once.
class DayTotalsBuilder {
 public:
  DayTotalsBuilder& sales(int month, int day, int location, int superCategory, double v) {
    rec(month, day).setDouble(DayTotalsRecord::salesAmount, gridCell(location, superCategory), v);
    return *this;
  }
  DayTotalsBuilder& tax(int month, int day, int location, double v) {
    rec(month, day).setDouble(DayTotalsRecord::taxAmount, static_cast<std::uint32_t>(location - 1), v);
    return *this;
  }
  DayTotalsBuilder& courtesy(int month, int day, int location, double v) {
    rec(month, day).setDouble(DayTotalsRecord::courtesyAmount, static_cast<std::uint32_t>(location - 1), v);
    return *this;
  }
  DayTotalsBuilder& units(int month, int day, int location, int superCategory, float v) {
    rec(month, day).setSingle(DayTotalsRecord::salesUnits, gridCell(location, superCategory), v);
    return *this;
  }
  DayTotalsBuilder& cancelledAmount(int month, int day, int location, int superCategory, double v) {
    rec(month, day).setDouble(DayTotalsRecord::cancelledAmount, gridCell(location, superCategory), v);
    return *this;
  }
  DayTotalsBuilder& cancelled(int month, int day, int location, int superCategory, float v) {
    rec(month, day).setSingle(DayTotalsRecord::cancelledUnits, gridCell(location, superCategory), v);
    return *this;
  }
  // A 16-bit count by location (checks, notes, customers).
  DayTotalsBuilder& count(const Field& field, int month, int day, int location, std::int16_t v) {
    rec(month, day).setI16(field, static_cast<std::uint32_t>(location - 1), v);
    return *this;
  }
  void write(ProgramContext& ctx) const {
    auto f = ctx.files.openRecords(DayTotalsRecord::kFile, DayTotalsRecord::kLength);
    for (const auto& [slot, r] : records_) f->write(slot, r);
    f->close();
  }

 private:
  Record& rec(int month, int day) {
    auto [it, added] = records_.try_emplace(DaySlot::of(month, day).value, DayTotalsRecord::kLength);
    return it->second;
  }
  std::map<long, Record> records_;
};

// TEMPLU.KLV record 1 with the gross/net flag and the VAT rate.
inline void writeParameters(ProgramContext& ctx, bool gross, float taxRate) {
  Parameters p = parametersFrom(Record(ParametersRecord::kLength, ' '));
  p.optionFlags = gross ? " 1" : " 0";
  p.taxRate = taxRate;
  auto f = ctx.files.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
  f->write(1, parametersRecord(p));
  f->close();
}

// The days of the worked example: rounding edges, a negative day, a month with
// courtesies only, slots of dates that do not exist, location 9 and category 8.
inline DayTotalsBuilder exampleYear() {
  DayTotalsBuilder b;
  b.sales(1, 1, 1, 1, 100.004).sales(1, 1, 2, 3, 50.0).tax(1, 1, 1, 16.0).courtesy(1, 1, 1, 10.0);
  b.sales(1, 2, 1, 2, 0.004).courtesy(1, 2, 2, 5.0);
  for (int s = 1; s <= 3; ++s) b.sales(1, 3, 1, s, 0.004);
  b.courtesy(2, 10, 1, 20.0);
  b.sales(3, 5, 1, 1, 200.0).tax(3, 5, 1, 32.0);
  b.sales(3, 6, 1, 1, -20.0);
  b.sales(4, 1, 1, 1, 90.125).sales(4, 2, 3, 8, 10.0).sales(4, 31, 2, 1, 1.5);
  b.sales(12, 31, 9, 8, 7.0);
  return b;
}

// The workday the tests' reports start from: 15-Mar-2026 of "REST TEST".
inline void setTestWorkday(ReportProgram& p) {
  p.workday.companyName = "REST TEST";
  p.workday.companyNameLength = 9;
  p.workday.workDay = "15";
  p.workday.workMonthName = "Mar";
  p.workday.workYear = "2026";
}

// A report program over the bench's data directory, started as far as its
// main flow: the test workday, files open, parameters taken.
struct ReportRun {
  explicit ReportRun(TestBench& bench, const char* program) : ReportRun(bench, reportSpec(program)) {}
  ReportRun(TestBench& bench, const ReportSpec& spec) : p(bench.ctx(), spec) {
    setTestWorkday(p);
    ClearReportArrays(p);
    OpenReportFiles(p);
  }
  ReportProgram p;
};

// What a run of the main flow does when the key script is used up.
enum class KeysUsedUp {
  Fail,     // a wait on the empty script is the test's error
  EndRun,   // the run ends there (a prompt or a message still waiting)
};

// Runs the report's main flow with the keys given and the views the start-up
// makes; the printer has the start-up's line width.
inline int runMainFlow(TestBench& bench, const ReportSpec& spec, const std::vector<Key>& keys,
                       KeysUsedUp usedUp = KeysUsedUp::Fail) {
  bench.keys().pushAll(keys);
  bench.ctx().printer.setWidth(kPrinterLineWidth);
  return bench.run([&](ProgramContext&) {
    ReportRun run(bench, spec);
    run.p.views = MakeBrowseViews(run.p);
    try {
      RunMainFlow(run.p);
    } catch (const ScriptedKeys::Exhausted&) {
      if (usedUp == KeysUsedUp::Fail) throw;
    }
    return 0;
  });
}

// The same after the parameters record (gross/net flag, VAT 16 %) and the data
// files that `data` writes; the last key leaves the browse.
template <class Data>
int runReportOver(TestBench& bench, const char* program, const Data& data, const std::vector<Key>& keys,
                  bool gross = false) {
  writeParameters(bench.ctx(), gross, 16.0f);
  data.write(bench.ctx());
  return runMainFlow(bench, reportSpec(program), keys);
}

}  // namespace klv::test
