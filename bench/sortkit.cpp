// The pick-list index sort at a size well beyond a restaurant's PLU list:
// 100,000 records of 15 bytes sorted by their 5-byte code.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "platform/sortkit.h"

namespace {

using namespace klv;

// A temporary directory for one benchmark, removed with its contents on destruction; the
// error_code overload keeps the destructor from throwing.
struct Scratch {
  fs::path base;
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "klv-sortbench-XXXXXX").string();
    base = ::mkdtemp(tmpl.data());
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
};

// Builds records of five digits, "NAME" padded with spaces to eight, and the bytes 1 and 0: 5 + 8
// + 2 = 15. The fixed seed repeats the same data on every run, and codes may occur more than once.
std::string unsortedIndex(int records) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> code(0, 99999);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(records) * 15);
  char buf[16];
  for (int i = 0; i < records; ++i) {
    std::snprintf(buf, sizeof buf, "%05d%-8.8s", code(rng), "NAME");
    bytes.append(buf, 13);
    bytes.push_back(1);
    bytes.push_back(0);
  }
  return bytes;
}

void BM_SortPluIndex(benchmark::State& state) {
  Scratch scratch;
  Paths paths = Paths::under(scratch.base);
  const std::string bytes = unsortedIndex(100000);
  const fs::path file = paths.driveC / "026KLV.KLV";
  const std::string specification =
      "2\\1\\0\\0\\C:026KLV.KLV\\C:026KLV.KLV\\0\\15\\N\\N\\0\\01\\05\\A\\A\\0\\Y\\D\\14\\2\\I\\E\\0\\0";
  for (auto _ : state) {
    state.PauseTiming();
    // Rewritten with the clock paused, so every pass sorts the same unsorted bytes. The temporary
    // stream closes at the end of the statement, before the sort opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    state.ResumeTiming();
    auto r = runSortKit(specification, paths);
    if (r.error != 0) state.SkipWithError("sort failed");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_SortPluIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
