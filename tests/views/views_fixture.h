#pragma once
// Report programs for the views' tests: the engine's example year through a
// report's main flow, or a report of any form over a work index written here.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/report_fixture.h"
#include "reports/engine/flows/flow.h"
#include "reports/engine/views/summary.h"
#include "reports/engine/views/views.h"
#include "shared/workdayread.h"
#include "testkit/printdecode.h"

namespace klv::test {

inline std::string viewsGolden(const std::string& name) {
  return readHostFile(std::filesystem::path(KLV_SOURCE_DIR) / "tests/views/data" / name);
}

// Runs the report's main flow over the example year with the keys given (the
// last one leaves the browse); the printer has the start-up's line width.
inline int runReport(TestBench& bench, const char* program, bool gross, const std::vector<Key>& keys) {
  return runReportOver(bench, program, exampleYear(), keys, gross);
}

// A report of the given spec whose work index holds `rows` (row r at [r - 1]),
// labels from the engine's layout; `use` runs with the program ready. The
// parameters record is the caller's.
inline void withWorkIndex(TestBench& bench, const ReportSpec& spec, const char* startProgram,
                          const std::vector<std::array<double, 12>>& rows,
                          const std::function<void(ReportProgram&)>& use) {
  bench.ctx().printer.setWidth(kPrinterLineWidth);
  // The start-up form is that of startProgram's entry.
  ReportSpec started = spec;
  started.start = reportSpec(startProgram).start;
  bench.run([&](ProgramContext& ctx) {
    ReportRun run(bench, started);
    ReportProgram& p = run.p;
    p.report.pageNumber = 1;
    p.workIndex.rebuild(ctx.files);
    for (std::size_t r = 1; r <= rows.size(); ++r) {
      const std::string label = r <= 31 ? DayRowLabel(static_cast<int>(r)) : SummaryRowLabel(spec.layout, static_cast<int>(r));
      p.workIndex.write(ctx.files, static_cast<long>(r), label, rows[r - 1]);
    }
    use(p);
    return 0;
  });
}

// A printed line: texts placed at columns from 1 (mode markers take none).
inline std::string placed(std::initializer_list<std::pair<int, std::string>> items, std::string line = {}) {
  int column = 1;
  for (const auto& [c, text] : items) {
    line += std::string(static_cast<std::size_t>(c - column), ' ') + text;
    column = c + static_cast<int>(text.size());
  }
  return line;
}

}  // namespace klv::test

namespace klv::test {

// A machine of its own for a program: any key source and printer device.
struct Machine {
  Machine(const Paths& paths, KeySource& keys, PrinterDevice& printer)
      : video(VideoMemory::createPrivate()), ctx(paths, *video, keys, printer, clock, processes, log) {}
  std::unique_ptr<VideoMemory> video;
  FixedClock clock{DateTime{2026, 3, 15, 10, 30, 0}};
  FakeProcessRunner processes;
  std::ostringstream log;
  ProgramContext ctx;
};

}  // namespace klv::test
