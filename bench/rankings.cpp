// The rankings over a large restaurant: the high movers over 10,000 PLU
// records and the waiter productivity over 1,000 waiter cards, the year to
// date at 31 December (every day slot read), against one plain read of the
// statistics file, side by side. The ratio printed is the median of the
// repeated pairs (floor: 3).
//
// In process: the lists, the sort, the table and the export against a read
// of every record. As whole processes: the built VP3KLVA and VM7KLVX as the
// day close starts them (no terminal, the sale date from ORDER1.QUE, the
// printer a file, every entry printed at print limit 0) against the floor
// process reading the statistics file once in 1 MiB chunks (bench_floor -r);
// every run's printout and export must be byte for byte those of the first.
// The processes run twice: every entry printed (print limit 0, at most 3
// times the floor) and the first 30 (print limit 30, at most 2).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/benchcontext.h"
#include "fixtures/benchdirs.h"
#include "fixtures/benchprocess.h"
#include "daydata/posbuilder.h"
#include "platform/context.h"
#include "platform/paths.h"
#include "reports/rankings/ranking.h"
#include "shared/records.h"
#include "statsdb/records.h"
#include "fixtures/median.h"

namespace klv {
namespace {

constexpr long kPlus = 10000, kWaiters = 1000;
constexpr int kPairs = 21;

// Statistics files of kPlus food PLUs and kWaiters cards with a sale on every
// day slot; the rankings print the first printLimit positions (0: all).
void prepare(const fs::path& dir, std::int16_t printLimit = 0) {
  fs::create_directories(dir);
  Record p = fixture::parametersRecord("BENCH", "00000", 2 * kWaiters, 2 * kPlus, kWaiters, kPlus);
  p.set(ParametersRecord::classTable, "AAAAAAAA");
  p.setI16(ParametersRecord::printLimit, 0, printLimit);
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
  // The workday, and the day file of the day close: its check header at
  // record 50 carries the sale date, 31 December (mmddyy in columns 10-15).
  fixture::writeRecord(dir / WorkdayRecord::kFile, 1, fixture::workdayRecord("BENCH", "31", "Dic", "26", "261231"));
  std::string day;
  for (int r = 1; r <= 60; ++r) {
    std::string line(128, ' ');
    line[8] = r == 50 ? '0' : '1';
    if (r == 50) line.replace(9, 6, "123126");
    day += line;
  }
  std::ofstream(dir / "ORDER1.QUE", std::ios::binary) << day;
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

// A run of argv in `data`: its wall time, or a negative time when it did not
// end with status 0.
double runProcess(const std::vector<std::string>& argv, const fs::path& data) {
  const fixture::ProcessRun r = fixture::runBenchProcess(argv, data);
  return r.status == 0 ? r.wall : -1;
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void runProcessPairs(benchmark::State& state, const char* program, const char* file, const char* exportFile,
                     long entries, std::int16_t printLimit) {
  const fs::path dir = fs::temp_directory_path() / ("klv-bench-rankp-" + std::to_string(getpid()));
  const fs::path data = dir / "data", printer = dir / "PRN";
  prepare(data, printLimit);
  fs::create_directories(dir / "c");
  fs::permissions(dir / "c", fs::perms::owner_all);
  const fs::path benchBin = executableDirectory();
  setenv("KLV_DRIVE_C", (dir / "c").c_str(), 1);
  setenv("KLV_PRINTER", printer.c_str(), 1);
  unsetenv("KLV_PRINTER_COMMAND");
  unsetenv("KLV_VIDEO_FD");
  const std::vector<std::string> report{(benchBin.parent_path() / "bin" / program).string()};
  const std::vector<std::string> floor{(benchBin / "bench_floor").string(), "-r", file};
  // One run of the program: its printout (the printer file is made afresh)
  // and its export; false when it failed or gave other bytes than the first.
  std::string firstPrintout, firstExport;
  auto rank = [&](double& t) {
    fs::remove(printer);
    t = runProcess(report, data);
    if (t < 0) return false;
    std::string printout = readBytes(printer), csv = readBytes(data / exportFile);
    if (firstPrintout.empty()) {
      firstPrintout = std::move(printout);
      firstExport = std::move(csv);
      return !firstPrintout.empty();
    }
    return printout == firstPrintout && csv == firstExport;
  };
  // The pairs alternate which side goes first; the first run of each side
  // warms the page cache and keeps the bytes every later run must give.
  std::optional<fixture::PairsResult> pairs;
  for (auto _ : state) {
    pairs = fixture::measurePairs(
        kPairs,
        [&]() -> std::optional<double> {
          double r = 0;
          if (!rank(r)) return std::nullopt;
          return r;
        },
        [&]() -> std::optional<double> {
          const double f = runProcess(floor, data);
          if (f <= 0) return std::nullopt;
          return f;
        });
    state.SetIterationTime(pairs ? pairs->program : 0);
  }
  bool ok = pairs.has_value();
  // The entries printed: one condensed position line each (the headers' and
  // the totals' mode changes end their lines with a blank).
  const long printed = printLimit == 0 ? entries : std::min<long>(printLimit, entries);
  long lines = 0;
  for (std::size_t at = 0; (at = firstPrintout.find("\x1b!\x04", at)) != std::string::npos; at += 3)
    if (firstPrintout.compare(at + 3, 3, " \r\n") != 0) ++lines;
  ok = ok && lines == printed;
  if (!ok) {
    std::fprintf(stderr, "%s: the program failed, or a run printed or exported other bytes than the first\n", program);
    state.SkipWithError("failed run");
  } else {
    std::printf("%s as a process, %ld of %ld entries printed (%zu bytes): %.1f ms; one read of %s in 1 MiB chunks: "
                "%.1f ms; median ratio of %d pairs %.2f (at most %d)\n",
                program, printed, entries, firstPrintout.size(), pairs->program * 1e3, file, pairs->floor * 1e3, kPairs,
                pairs->ratio, printLimit == 0 ? 3 : 2);
    state.counters["ratio"] = pairs->ratio;
  }
  fs::remove_all(dir);
}

// The argument: the print limit.
void BM_HighMovers10000PlusProcess(benchmark::State& state) {
  runProcessPairs(state, "VP3KLVA", PluStatsRecord::kFile, "A261231.CSV", kPlus,
                  static_cast<std::int16_t>(state.range(0)));
}
void BM_Productivity1000WaitersProcess(benchmark::State& state) {
  runProcessPairs(state, "VM7KLVX", WaiterCardRecord::kFile, "M261231.CSV", kWaiters,
                  static_cast<std::int16_t>(state.range(0)));
}
BENCHMARK(BM_HighMovers10000PlusProcess)->Arg(0)->Arg(30)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Productivity1000WaitersProcess)->Arg(0)->Arg(30)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klv

BENCHMARK_MAIN();
