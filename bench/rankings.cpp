// The rankings over a large restaurant: the high movers over 10,000 PLU
// records and the waiter productivity over 1,000 waiter cards, the year to
// date at 31 December (every day slot read), against one plain read of the
// statistics file, side by side. The ratio printed is the median of the
// repeated pairs (floor: 3).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "fixtures/benchcontext.h"
#include "daydata/posbuilder.h"
#include "platform/context.h"
#include "reports/rankings/ranking.h"
#include "shared/records.h"
#include "statsdb/records.h"
#include "fixtures/median.h"

namespace klv {
namespace {

constexpr long kPlus = 10000, kWaiters = 1000;
constexpr int kPairs = 21;

// Statistics files of kPlus food PLUs and kWaiters cards with a sale on every day slot.
void prepare(const fs::path& dir) {
  fs::create_directories(dir);
  Record p = fixture::parametersRecord("BENCH", "00000", 2 * kWaiters, 2 * kPlus, kWaiters, kPlus);
  p.set(ParametersRecord::classTable, "AAAAAAAA");
  fixture::writeRecord(dir / "TEMPLU.KLV", 1, p);
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % m);
  };
  std::vector<std::uint8_t> bytes;
  auto save = [&](const char* name) {
    fixture::writeRecord(dir / name, 1, Record(bytes));  // one long "record": the whole file
    bytes.clear();
  };
  auto fill = [&](Record& r, Field units, Field amount) {
    for (std::uint32_t s = 0; s < 372; ++s) {
      r.setSingle(units, s, 1 + next(20));
      r.setSingle(amount, s, 10 + next(500));
    }
    bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
  };
  for (long i = 1; i <= kPlus; ++i) {
    Record r = newPluRecord();
    char code[8];
    std::snprintf(code, sizeof code, "%05ld", 10000 + i);
    r.set(PluStatsRecord::pluCode, code);
    r.set(PluStatsRecord::name, "PLU " + std::to_string(i));
    fill(r, PluStatsRecord::salesUnits, PluStatsRecord::salesAmount);
  }
  save(PluStatsRecord::kFile);
  for (long i = 1; i <= kWaiters; ++i) {
    Record r = newWaiterCard();
    char code[8];
    std::snprintf(code, sizeof code, "%04ld", i);
    r.set(WaiterCardRecord::waiterNumber, code);
    r.set(WaiterCardRecord::name, "MESERO " + std::to_string(i));
    fill(r, WaiterCardRecord::salesUnits, WaiterCardRecord::salesAmount);
  }
  save(WaiterCardRecord::kFile);
}

using Context = fixture::BenchContext<>;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The lists, their sort, the ranking table and the export file for 31 December.
double rankOnce(const fs::path& dir, const char* program) {
  Context c(dir);
  auto t0 = std::chrono::steady_clock::now();
  RankingProgram p(c.ctx, rankingSpec(program));
  WorkdayFields& w = p.common.workday;
  w.companyName = "BENCH";
  w.workDay = "31";
  w.workMonthName = "Dic";
  w.workYear = "2026";
  OpenRankingFiles(p);
  p.sale.date.dateText = "261231";
  TakeSaleDate(p.sale);
  p.exportName = std::string(1, p.spec.form->exportMark) + "261231";
  SetRankingClass(p, 'A');
  BuildRanking(p);
  c.ctx.files.closeAll();
  const double t = seconds(std::chrono::steady_clock::now() - t0);
  if (p.lists.count[2] == 0) std::cerr << "empty ranking\n";
  return t;
}

// Every record of the statistics file read once.
double readOnce(const fs::path& dir, const char* file, std::size_t length) {
  Context c(dir);
  auto t0 = std::chrono::steady_clock::now();
  auto f = c.ctx.files.openRecords(file, length);
  const long n = f->recordCount();
  for (long r = 1; r <= n; ++r) {
    Record rec = f->read(r);
    benchmark::DoNotOptimize(rec.data());
  }
  c.ctx.files.closeAll();
  return seconds(std::chrono::steady_clock::now() - t0);
}

void runPairs(benchmark::State& state, const char* program, const char* file, std::size_t length) {
  fs::path dir = fs::temp_directory_path() / ("klv-bench-rank-" + std::to_string(getpid()));
  prepare(dir / "data");
  std::vector<double> ratios;
  double rank = 0, read = 0;
  // Both sides of every pair find the statistics file in the page cache.
  readOnce(dir, file, length);
  for (auto _ : state) {
    ratios.clear();
    for (int i = 0; i < kPairs; ++i) {
      rank = rankOnce(dir, program);
      read = readOnce(dir, file, length);
      ratios.push_back(rank / read);
    }
    state.SetIterationTime(rank);
  }
  const double median = fixture::median(ratios);
  state.counters["rank_s"] = rank;
  state.counters["read_once_s"] = read;
  state.counters["ratio"] = median;
  std::printf("%s: ranking %.3f s, one read of %s %.3f s, median ratio of %d pairs %.2f (floor 3)\n", program, rank,
              file, read, kPairs, median);
  fs::remove_all(dir);
}

void BM_HighMovers10000Plus(benchmark::State& state) {
  runPairs(state, "VP3KLVA", PluStatsRecord::kFile, PluStatsRecord::kLength);
}
void BM_Productivity1000Waiters(benchmark::State& state) {
  runPairs(state, "VM7KLVX", WaiterCardRecord::kFile, WaiterCardRecord::kLength);
}
BENCHMARK(BM_HighMovers10000Plus)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Productivity1000Waiters)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klv

BENCHMARK_MAIN();
