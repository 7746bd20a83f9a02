// The deletion of a whole year of days (BDAKLV) on a database well beyond a
// restaurant's: 10,000 PLU records and 1,000 waiter cards. Beside it, the time
// to read and write every record of the five files once (the floor of a
// one-pass deletion) and one day deleted record by record (a day-by-day
// deletion of the year costs 372 of these).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <fstream>
#include <random>
#include <string>

#include "statsdb/previousdays.h"
#include "statsdb/records.h"

namespace {

using namespace klv;

constexpr long kWaiters = 1000;
constexpr long kPlus = 10000;

struct Database {
  fs::path base;
  Paths paths;
  ErrorHook hook;
  std::unique_ptr<Files> files;

  Database() {
    std::string tmpl = (fs::temp_directory_path() / "klv-deletebench-XXXXXX").string();
    base = ::mkdtemp(tmpl.data());
    paths = Paths::under(base);
    files = std::make_unique<Files>(paths, hook);
    std::mt19937 rng(42);
    auto write = [&](const char* name, std::size_t length, long records) {
      std::ofstream out(paths.data / name, std::ios::binary);
      std::string rec(length, '\0');
      for (long n = 0; n < records; ++n) {
        for (auto& c : rec) c = static_cast<char>(rng());
        out << rec;
      }
    };
    write(DayTotalsRecord::kFile, DayTotalsRecord::kLength, kDaySlots);
    write(WaiterCardRecord::kFile, WaiterCardRecord::kLength, kWaiters);
    write(PluStatsRecord::kFile, PluStatsRecord::kLength, kPlus);
    write(HourStatsRecord::kFile, HourStatsRecord::kLength, kHours);
    write(HourDayRecord::kFile, HourDayRecord::kLength, kHours * kDaySlots);
  }
  ~Database() {
    files.reset();
    std::error_code ec;
    fs::remove_all(base, ec);
  }
};

Database& database() {
  static Database db;
  return db;
}

void BM_DeleteYearOnePass(benchmark::State& state) {
  Database& db = database();
  StatsFiles f = StatsFiles::open(*db.files);
  for (auto _ : state) DeleteDayRange(f, DaySlot{1}, DaySlot{kDaySlots}, kWaiters, kPlus);
  db.files->closeAll();
}
BENCHMARK(BM_DeleteYearOnePass)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadAndWriteFilesOnce(benchmark::State& state) {
  Database& db = database();
  StatsFiles f = StatsFiles::open(*db.files);
  auto pass = [](RecordFile& file, long records) {
    for (long n = 1; n <= records; ++n) {
      Record r = file.read(n);
      file.write(n, r);
    }
  };
  for (auto _ : state) {
    pass(*f.totals, kDaySlots);
    pass(*f.waiters, kWaiters);
    pass(*f.plus, kPlus);
    pass(*f.hours, kHours);
    pass(*f.hourDays, kHours * kDaySlots);
  }
  db.files->closeAll();
}
BENCHMARK(BM_ReadAndWriteFilesOnce)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteOneDayRecordByRecord(benchmark::State& state) {
  Database& db = database();
  StatsFiles f = StatsFiles::open(*db.files);
  for (auto _ : state) DeleteDaySlot(f, DaySlot{100}, kWaiters, kPlus);
  db.files->closeAll();
}
BENCHMARK(BM_DeleteOneDayRecordByRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
