// The name updates against one plain read and write of their statistics file:
// ANPKLV over 10,000 PLU records with an ASC-B of 10,000 lines, ANMKLV over
// 1,000 waiter cards with a POS-B of 1,000 employees. Each pair (update, then
// the floor on the same files) runs side by side; the median ratio is printed.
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
#include "maintenance/names.h"
#include "platform/context.h"
#include "shared/records.h"
#include "statsdb/posfiles.h"
#include "statsdb/records.h"
#include "fixtures/median.h"

namespace klv {
namespace {

// Shared by the generated files and the export builders, so each update finds as many new names as
// there are records.
constexpr long kPlus = 10000, kWaiters = 1000;

// Formats one number as a fixed-width code; fmt must take a long, and the buffer holds at most 15
// characters. With "%05ld", 10001 gives "10001"; with "%04ld", 7 gives "0007".
std::string code(const char* fmt, long n) {
  char b[16];
  std::snprintf(b, sizeof b, fmt, n);
  return b;
}

// Empties the caller's buffer after writing, so prepare can gather the next file in the same
// vector; without that the waiter file would begin with the PLU records.
void writeWhole(const fs::path& file, std::vector<std::uint8_t>& bytes) {
  fixture::writeRecord(file, 1, Record(bytes));  // one long "record": the whole file
  bytes.clear();
}

void prepare(const fs::path& dir) {
  fs::create_directories(dir);
  fixture::writeRecord(dir / ParametersRecord::kFile, 1,
                       fixture::parametersRecord("BENCH", "00000", 2 * kWaiters, 2 * kPlus, kWaiters, kPlus));
  fixture::writeRecord(dir / WorkdayRecord::kFile, 1, fixture::workdayRecord("BENCH", "15", "Mar", "26", "260315"));
  // Blank passwords, each stored at the record number equal to its option.
  for (int option : {57, 58})
    fixture::writeRecord(dir / AccessPasswordRecord::kFile, option, Record(AccessPasswordRecord::kLength, ' '));
  std::vector<std::uint8_t> bytes;
  fixture::PluExportBuilder asc;
  for (long i = 1; i <= kPlus; ++i) {
    // Starts from zero bytes, so the fields not set below stay zero.
    Record r(PluStatsRecord::kLength, 0);
    r.set(PluStatsRecord::pluCode, code("%05ld", 10000 + i));
    r.set(PluStatsRecord::name, "PLU " + std::to_string(i));
    bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    // The export in another order, so that a lookup is not the next line.
    long j = (i * 7919) % kPlus + 1;
    // 7919 shares no factor with 10000, so j takes each value from 1 to 10000 once and every PLU
    // gets exactly one line: i = 1 gives code 17920, i = 2 gives 15839.
    asc.add(code("%05ld", 10000 + j), "PRODUCTO NUEVO " + std::to_string(j), "NUEVO");
  }
  writeWhole(dir / PluStatsRecord::kFile, bytes);
  asc.write(dir / PluExportRecord::kFile);
  fixture::PosMasterBuilder master;
  for (long i = 1; i <= kWaiters; ++i) {
    Record r(WaiterCardRecord::kLength, 0);
    r.set(WaiterCardRecord::waiterNumber, code("%04ld", i));
    bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    // 37 shares no factor with 1000, so the first argument is a different odd number for each
    // waiter, from 1 to 1999: i = 1 gives 75, i = 1000 gives 1.
    master.employee(2 * ((i * 37) % kWaiters) + 1, code("%04ld", i), "EMPLEADO " + std::to_string(i), "EMPL");
  }
  writeWhole(dir / WaiterCardRecord::kFile, bytes);
  master.write(dir / PosEmployeeRecord::kFile);
}

// The confirmation typed at once.
struct Context : fixture::BenchContext<ScriptedKeys> {
  // The key is queued before the program starts, so the run never waits for a person.
  explicit Context(const fs::path& dir) : BenchContext(dir) { keys.push(Key::chr('1')); }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Times one run of the program; building the context stays outside the clock. A failed run is
// reported on stderr, but its time is still returned.
double update(const fs::path& dir, const ProgramMain& main) {
  Context c(dir);
  auto t0 = std::chrono::steady_clock::now();
  int status = runInContext(c.ctx, main);
  double t = seconds(std::chrono::steady_clock::now() - t0);
  // A key still queued means the program ended without reading its confirmation.
  if (status != 0 || c.keys.remaining() != 0) std::cerr << "the update did not run: status " << status << '\n';
  return t;
}

// Every record of the file read and written back once.
double readWriteOnce(const fs::path& dir, const char* file, std::size_t length) {
  Context c(dir);
  auto t0 = std::chrono::steady_clock::now();
  fixture::ReadAndWriteBack(*c.ctx.files.openRecords(file, length));
  // Closing the files belongs to the measured time.
  c.ctx.files.closeAll();
  return seconds(std::chrono::steady_clock::now() - t0);
}

using fixture::median;

// Prepares the files once, then times update and floor in turn on them; from the second pass on,
// the update meets the files as the previous pass left them.
void run(benchmark::State& state, const char* name, const ProgramMain& main, const char* file, std::size_t length) {
  // The process id keeps two simultaneous runs of the benchmark apart.
  fs::path dir = fs::temp_directory_path() / ("klv-bench-names-" + std::to_string(getpid()));
  prepare(dir / "data");
  std::vector<double> ratios, times, floors;
  for (auto _ : state) {
    double t = update(dir, main), io = readWriteOnce(dir, file, length);
    times.push_back(t);
    floors.push_back(io);
    ratios.push_back(t / io);
    // Only the update counts as the benchmark's time; the floor shows up in the counters alone.
    state.SetIterationTime(t);
  }
  state.counters["update_s"] = median(times);
  state.counters["read_write_once_s"] = median(floors);
  // The median of the per-pair ratios, not the ratio of the two medians, so one disturbed pass
  // spoils a single pair.
  state.counters["ratio"] = median(ratios);
  std::printf("%s %.4f s, read and write once %.4f s, median ratio of %zu pairs %.2f (at most 3)\n", name,
              median(times), median(floors), ratios.size(), median(ratios));
  fs::remove_all(dir);
}

void BM_PluNames(benchmark::State& state) {
  run(state, "ANPKLV", AnpklvMain, PluStatsRecord::kFile, PluStatsRecord::kLength);
}
void BM_WaiterNames(benchmark::State& state) {
  run(state, "ANMKLV", AnmklvMain, WaiterCardRecord::kFile, WaiterCardRecord::kLength);
}
// Manual time makes the library use the value given to SetIterationTime; the fixed count gives
// seven pairs.
BENCHMARK(BM_PluNames)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaiterNames)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klv

BENCHMARK_MAIN();
