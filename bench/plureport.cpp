// A category report (VC1KLV) over 10,000 PLU records of which 2,000 are of
// the chosen category: the year, the summary rows, the work index, the export
// file and the first paint of the grid, against one plain sequential read of
// VTAPLU.KLV, side by side. The ratio printed is the median of the repeated
// pairs (floor: 2).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "daydata/posbuilder.h"
#include "fixtures/benchcontext.h"
#include "fixtures/median.h"
#include "reports/engine/flows/flow.h"
#include "reports/engine/flows/start.h"
#include "reports/engine/views/grid.h"
#include "shared/records.h"
#include "statsdb/dayslot.h"
#include "statsdb/records.h"

namespace klv {
namespace {

constexpr long kPlus = 10000;
constexpr int kPairs = 7;

// kPlus PLU records with a sale on every day slot; every fifth is of category 12.
void prepare(const fs::path& dir) {
  fs::create_directories(dir);
  fixture::writeRecord(dir / "TEMPLU.KLV", 1, fixture::parametersRecord("BENCH", "00000", 0, 2 * kPlus, 0, kPlus));
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % m);
  };
  std::vector<std::uint8_t> bytes;
  for (long i = 1; i <= kPlus; ++i) {
    Record r(PluStatsRecord::kLength, 0);
    char code[8];
    std::snprintf(code, sizeof code, "%s%03ld", i % 5 == 0 ? "12" : "34", i % 1000);
    r.set(PluStatsRecord::pluCode, code);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kDaySlots); ++s) {
      r.setSingle(PluStatsRecord::salesAmount, s, 10 + next(500) / 4);
      r.setSingle(PluStatsRecord::salesUnits, s, 1 + next(20));
    }
    bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
  }
  fixture::writeRecord(dir / PluStatsRecord::kFile, 1, Record(bytes));  // one long "record": the whole file
}

using Context = fixture::BenchContext<>;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double reportOnce(const fs::path& dir) {
  Context c(dir);
  auto t0 = std::chrono::steady_clock::now();
  ReportProgram p(c.ctx, reportSpec("VC1KLV"));
  p.workday.companyName = "BENCH";
  p.workday.workDay = "31";
  p.workday.workMonthName = "Dic";
  p.workday.workYear = "2026";
  ClearReportArrays(p);
  OpenReportFiles(p);
  p.report.selection.code = "12";
  p.report.exportName = "CA1201";
  p.report.exportFileName = "CA1201.CSV";
  DrawBuildScreen(p);
  BuildAnnualAnalysis(p);
  StartBrowseWindow(p.browse, 35);
  ShowAnnualGrid(c.ctx.screen, p.workIndex, p.browse, p.spec.grid);
  c.ctx.files.closeAll();
  const double t = seconds(std::chrono::steady_clock::now() - t0);
  if (p.arrays.monthDaysWithSale[0] == 0) std::fprintf(stderr, "empty report\n");
  return t;
}

double readOnce(const fs::path& dir) {
  Context c(dir);
  auto t0 = std::chrono::steady_clock::now();
  auto f = c.ctx.files.openRecords(PluStatsRecord::kFile, PluStatsRecord::kLength);
  const long n = f->recordCount();
  for (long r = 1; r <= n; ++r) {
    Record rec = f->read(r);
    benchmark::DoNotOptimize(rec.data());
  }
  c.ctx.files.closeAll();
  return seconds(std::chrono::steady_clock::now() - t0);
}

void BM_Category2000Of10000Plus(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("klv-bench-plu-" + std::to_string(getpid()));
  prepare(dir / "data");
  std::vector<double> ratios;
  double report = 0, read = 0;
  for (auto _ : state) {
    ratios.clear();
    for (int i = 0; i < kPairs; ++i) {
      report = reportOnce(dir);
      read = readOnce(dir);
      ratios.push_back(report / read);
    }
    state.SetIterationTime(report);
  }
  const double median = fixture::median(ratios);
  state.counters["report_s"] = report;
  state.counters["read_once_s"] = read;
  state.counters["ratio"] = median;
  std::printf("VC1KLV: category report %.3f s, one read of VTAPLU.KLV %.3f s, median ratio of %d pairs %.2f (floor 2)\n",
              report, read, kPairs, median);
  fs::remove_all(dir);
}
BENCHMARK(BM_Category2000Of10000Plus)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klv

BENCHMARK_MAIN();
