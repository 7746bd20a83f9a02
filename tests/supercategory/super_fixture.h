#pragma once
// A super-category report run through its main flow over a day-totals year
// and an ASC-B of the names given, and the export file it should write.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "daydata/posbuilder.h"
#include "units/units_fixture.h"

namespace klv::test {

using Names = std::vector<std::pair<const char*, const char*>>;  // code, short name

// Super-category 3 is "BEBIDAS" unless the test gives other names.
inline const Names kDrinks = {{"3", "BEBIDAS"}};

inline void writeNames(TestBench& bench, const Names& names) {
  fixture::PluExportBuilder asc;
  for (const auto& [code, shortName] : names) asc.add(code, std::string("PRODUCTO ") + code, shortName);
  asc.write(bench.data("ASC-B"));
}

// What the start program and the installation leave for a report's start-up:
// the workday record and an option without password.
inline void writeStartFiles(TestBench& bench, const char* program) {
  fixture::writeRecord(bench.data(WorkdayRecord::kFile), 1,
                       fixture::workdayRecord("REST TEST", "15", "Mar", "26", "260315"));
  Record pw(AccessPasswordRecord::kLength, ' ');
  fixture::writeRecord(bench.data(AccessPasswordRecord::kFile), optionNumberOf(program), pw);
  writeParameters(bench.ctx(), false, 16.0f);
}

// Runs a report's main flow with the views the start-up makes until it ends
// or the key script is used up (a prompt or a message still waiting).
inline int runFlowWithKeys(TestBench& bench, const char* program, const std::vector<Key>& keys) {
  return runMainFlow(bench, reportSpec(program), keys, KeysUsedUp::EndRun);
}

// Runs the flow until it ends or the key script is used up (a prompt or a
// message still waiting); the fake MGPKLV answers at once.
inline int runSuper(TestBench& bench, const char* program, const DayTotalsBuilder& days, const std::vector<Key>& keys,
                    bool gross = false, const Names* names = &kDrinks) {
  writeParameters(bench.ctx(), gross, 16.0f);
  days.write(bench.ctx());
  if (names) writeNames(bench, *names);
  bench.processes().addProgram("MGPKLV", [] { return 0; });
  return runFlowWithKeys(bench, program, keys);
}

// The export file of a super-category report: the 35-row file with the line
// of the code and the short name after the title.
inline std::string expectedSuperExport(const char* title, const char* code, const char* shortName,
                                       const Cells& cells,
                                       const std::vector<std::pair<const char*, std::string>>& annual) {
  std::string out = expectedExport(title, nullptr, kRows35, cells, annual);
  const std::string months = "\"Dia\",\"Ene\"";
  out.insert(out.find(months), "\"" + std::string(code) + "\",\"" + shortName + "\"\r\n");
  return out;
}

inline std::vector<Key> typed(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::chr(static_cast<unsigned char>(c)));
  return keys;
}

}  // namespace klv::test
