#pragma once
// PLU statistics records by field, the parameters record with the PLU count,
// an ASC-B of the given codes, and a category, sub-category or PLU report run
// through its main flow.
#include <string>
#include <utility>
#include <vector>

#include "daydata/posbuilder.h"
#include "supercategory/super_fixture.h"

namespace klv::test {

// One PLU record: its code, short name, status byte and day values by field.
struct PluDays {
  const char* code;
  const char* shortName = "PLU";
  std::uint8_t status = 0;
  struct Value {
    Field field;
    int month, day;
    float value;
  };
  std::vector<Value> values = {};
};

inline Record pluStatsRecord(const PluDays& p) {
  namespace P = PluStatsRecord;
  Record r(P::kLength, 0);
  r.setByte(P::status.offset, p.status);
  r.set(P::pluCode, p.code);
  r.set(P::name, std::string("PRODUCTO ") + p.code);
  r.set(P::shortName, p.shortName);
  for (const auto& v : p.values)
    r.setSingle(v.field, static_cast<std::uint32_t>(DaySlot::of(v.month, v.day).value - 1), v.value);
  return r;
}

// TEMPLU.KLV with the gross/net flag and the PLU count, and VTAPLU.KLV.
inline void writePlus(TestBench& bench, const std::vector<PluDays>& plus, bool gross = false) {
  Parameters params = parametersFrom(Record(ParametersRecord::kLength, ' '));
  params.optionFlags = gross ? " 1" : " 0";
  params.taxRate = 16;
  params.pluCount = static_cast<float>(plus.size());
  fixture::writeRecord(bench.data(ParametersRecord::kFile), 1, parametersRecord(params));
  long n = 0;
  for (const PluDays& p : plus) fixture::writeRecord(bench.data(PluStatsRecord::kFile), ++n, pluStatsRecord(p));
}

// ASC-B: the categories 12 (ENTRADAS) and 45, the sub-categories 123
// (SOPAS) and 456, and the PLUs' own lines.
inline const Names kGroups = {{"12", "ENTRADAS"}, {"45", "BEBIDAS"}, {"123", "SOPAS"}, {"456", "JUGOS"},
                              {"12301", "SOPA"}};

// Runs the report's flow over the files written until it ends or the keys
// are used up (a prompt or a message still waiting); runPluReport writes
// the PLUs with their count and ASC-B first.
inline int runPluFlow(TestBench& bench, const ReportSpec& spec, const std::vector<Key>& keys) {
  bench.processes().addProgram("MGPKLV", [] { return 0; });
  return runMainFlow(bench, spec, keys, KeysUsedUp::EndRun);
}
inline int runPluReport(TestBench& bench, const ReportSpec& spec, const std::vector<PluDays>& plus,
                        const std::vector<Key>& keys, bool gross = false, const Names* names = &kGroups) {
  writePlus(bench, plus, gross);
  if (names) writeNames(bench, *names);
  return runPluFlow(bench, spec, keys);
}
inline int runPluReport(TestBench& bench, const char* program, const std::vector<PluDays>& plus,
                        const std::vector<Key>& keys, bool gross = false, const Names* names = &kGroups) {
  return runPluReport(bench, reportSpec(program), plus, keys, gross, names);
}

// Item `item` (from 0) of line `line` (from 1) of an export file.
inline std::string exportItem(const std::string& file, int line, int item) {
  std::size_t at = 0;
  for (int l = 1; l < line; ++l) at = file.find("\r\n", at) + 2;
  const std::string text = file.substr(at, file.find("\r\n", at) - at);
  std::size_t from = 0;
  for (int i = 0; i < item; ++i) from = text.find(',', from) + 1;
  return text.substr(from, text.find(',', from) - from);
}

}  // namespace klv::test
