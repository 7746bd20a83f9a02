// A large day's accumulation against the cost of reading and writing the five
// statistics files once: 20,000 lines, 1,000 waiters and 10,000 PLUs, all of
// them already in the statistics files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "fixtures/accumulatebench.h"
#include "fixtures/benchcontext.h"
#include "platform/context.h"
#include "platform/text.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"
#include "fixtures/median.h"

namespace klv {
namespace {

constexpr int kWaiters = 1000, kPlus = 10000, kLines = 20000;

using Context = fixture::BenchContext<>;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Every record of the five files read and written back once.
double readWriteOnce(const fs::path& dir) {
  Context c(dir);
  auto t0 = std::chrono::steady_clock::now();
  StatsFiles s = StatsFiles::open(c.ctx.files);
  for (auto* f : {s.totals.get(), s.waiters.get(), s.plus.get(), s.hours.get(), s.hourDays.get()})
    fixture::ReadAndWriteBack(*f);
  c.ctx.files.closeAll();
  return seconds(std::chrono::steady_clock::now() - t0);
}

double accumulateOnce(const fs::path& dir) {
  Context c(dir);
  auto t0 = std::chrono::steady_clock::now();
  int status = runInContext(c.ctx, In2klvMain);
  double t = seconds(std::chrono::steady_clock::now() - t0);
  if (status != 0 || trimLeft(c.ctx.screen.text(12, 43, 6)) != std::to_string(kLines + 1))
    std::cerr << "accumulation ended early: status " << status << '\n';
  return t;
}

using fixture::median;

// Each iteration runs the pair side by side; the ratio is the median of the
// pairs' ratios, the times the medians of each side.
void BM_AccumulateLargeDay(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("klv-bench-acc-" + std::to_string(getpid()));
  fixture::prepareAccumulation(dir / "data", {.waiters = kWaiters, .plus = kPlus, .lines = kLines});
  std::vector<double> acc, io, ratio;
  for (auto _ : state) {
    acc.push_back(accumulateOnce(dir));
    io.push_back(readWriteOnce(dir));
    ratio.push_back(acc.back() / io.back());
    state.SetIterationTime(acc.back());
  }
  state.counters["accumulate_s"] = median(acc);
  state.counters["read_write_once_s"] = median(io);
  state.counters["ratio"] = median(ratio);
  std::printf("accumulation %.3f s, read and write once %.3f s, ratio %.2f (median of %zu pairs)\n", median(acc),
              median(io), median(ratio), ratio.size());
  fs::remove_all(dir);
}
BENCHMARK(BM_AccumulateLargeDay)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klv

BENCHMARK_MAIN();
