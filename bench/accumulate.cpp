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

#include "fixtures/benchcontext.h"
#include "daydata/posbuilder.h"
#include "platform/context.h"
#include "platform/text.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"

namespace klv {
namespace {

constexpr int kWaiters = 1000, kPlus = 10000, kLines = 20000;

std::string code(const char* fmt, long n) {
  char b[16];
  std::snprintf(b, sizeof b, fmt, n);
  return b;
}
std::string pluCode(long i) { return code("%05ld", 10000 + i); }  // 10000.. 19999: never "9"
std::string waiterNumber(long i) { return code("%04ld", i); }

// A data directory with the statistics files holding every waiter and PLU.
void prepare(const fs::path& dir) {
  fs::create_directories(dir);
  fixture::writeRecord(dir / "TEMPLU.KLV", 1, fixture::parametersRecord("BENCH", "00000", 2 * kWaiters, 2 * kPlus,
                                                                        kWaiters, kPlus));
  std::vector<std::uint8_t> bytes;
  auto append = [&](const Record& r) { bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end()); };
  auto save = [&](const char* name) {
    fixture::writeRecord(dir / name, 1, Record(bytes));  // one long "record": the whole file
    bytes.clear();
  };
  for (long i = 1; i <= kWaiters; ++i) {
    Record r = newWaiterCard();
    r.set(WaiterCardRecord::waiterNumber, waiterNumber(i));
    r.set(WaiterCardRecord::name, "MESERO " + std::to_string(i));
    r.setSingle(WaiterCardRecord::salesAmount, 0, 1.0f);
    append(r);
  }
  save(WaiterCardRecord::kFile);
  for (long i = 1; i <= kPlus; ++i) {
    Record r = newPluRecord();
    r.set(PluStatsRecord::pluCode, pluCode(i));
    r.set(PluStatsRecord::name, "PLU " + std::to_string(i));
    append(r);
  }
  save(PluStatsRecord::kFile);
  for (int h = 1; h <= kHours; ++h) append(Record(HourStatsRecord::kLength));
  save(HourStatsRecord::kFile);
  for (long n = 1; n <= kHours * kDaySlots; ++n) append(clearedHourDayRecord());
  save(HourDayRecord::kFile);
  for (long n = 1; n <= kDaySlots; ++n) append(Record(DayTotalsRecord::kLength));
  save(DayTotalsRecord::kFile);

  fixture::DayFileBuilder day("061526", "061526");
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % m;
  };
  for (long i = 0; i < kLines; ++i) {
    std::string hour = code("%02ld", 12 + static_cast<long>(next(11)));
    std::string w = waiterNumber(1 + next(kWaiters));
    if (i % 5 == 0)
      day.check({.hour = hour, .waiter = w, .shortName = "MESERO", .customers = "2", .checkValue = "100",
                 .location = std::to_string(1 + next(9))});
    else
      day.item({.hour = hour, .waiter = w, .plu = pluCode(1 + next(kPlus)), .quantity = "1", .amount = "12.50",
                .voidMark = next(20) == 0 ? "V" : " ", .location = std::to_string(1 + next(9))});
  }
  day.write(dir / "ORDER1.QUE");
}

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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each iteration runs the pair side by side; the ratio is the median of the
// pairs' ratios, the times the medians of each side.
void BM_AccumulateLargeDay(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("klv-bench-acc-" + std::to_string(getpid()));
  prepare(dir / "data");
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
