// The deletion of a whole year of days as a whole program: BDAKLV on a
// pseudo-terminal over 10,000 PLU records and 1,000 waiter cards, timed from
// the confirming key to its end, against the floor: each of the five
// statistics files read once in 1 MiB chunks and written back once
// (bench_floor -w). The files BDAKLV leaves are checked: every day cell of
// the year cleared, every other byte as it was, and the same after each run.
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "fixtures/ptybench.h"
#include "shared/records.h"
#include "statsdb/dayslot.h"
#include "statsdb/records.h"

namespace {

using namespace klv;
namespace fs = std::filesystem;

constexpr long kWaiters = 1000, kPlus = 10000;
constexpr int kPairs = 9;
constexpr double kTarget = 1.2;

struct StatsFile {
  const char* name;
  std::size_t length;
  long records;
};
const StatsFile kFiles[] = {{DayTotalsRecord::kFile, DayTotalsRecord::kLength, kDaySlots},
                            {WaiterCardRecord::kFile, WaiterCardRecord::kLength, kWaiters},
                            {PluStatsRecord::kFile, PluStatsRecord::kLength, kPlus},
                            {HourStatsRecord::kFile, HourStatsRecord::kLength, kHours},
                            {HourDayRecord::kFile, HourDayRecord::kLength, kHours * kDaySlots}};

// The PLU records as a deletion of the year leaves them: the four year arrays
// zero, every other byte as it was.
std::string plusWithoutTheYear(std::string bytes) {
  namespace P = PluStatsRecord;
  for (std::size_t at = 0; at + P::kLength <= bytes.size(); at += P::kLength)
    for (const Field& f : {P::salesAmount, P::salesUnits, P::cancelledAmount, P::cancelledUnits})
      bytes.replace(at + f.offset, f.width, f.width, '\0');
  return bytes;
}

}  // namespace

int main(int, char** argv) {
  fixture::BenchDirs d("deleterange");
  if (!d.ready(argv[0])) return 1;
  fixture::writeBenchStart(d.data, kWaiters, kPlus, {56});
  std::mt19937 rng(42);
  for (const StatsFile& f : kFiles) {
    std::string bytes(f.length * static_cast<std::size_t>(f.records), '\0');
    for (auto& c : bytes) c = static_cast<char>(rng() % 200 + 1);
    std::ofstream(d.data / f.name, std::ios::binary) << bytes;
  }
  const std::string plusBefore = fixture::fileText(d.data / PluStatsRecord::kFile);

  const std::vector<fixture::PtyStep> keys = {
      {"ESC=terminar", "\r\r"}, {"cancelar", "\x1bOP"}};
  auto filesNow = [&] {
    std::string all;
    for (const StatsFile& f : kFiles) all += fixture::fileText(d.data / f.name);
    return all;
  };
  fixture::SameOutput output;
  auto program = [&]() -> std::optional<double> {
    const fixture::PtyRun r = fixture::runOnPty({d.program("BDAKLV")}, d.data, d.env, keys);
    // Right: the PLU records are the year deleted.
    return fixture::checkedTime(argv[0], "BDAKLV", r, output, [&] {
      return std::pair{filesNow(), fixture::fileText(d.data / PluStatsRecord::kFile) == plusWithoutTheYear(plusBefore)};
    });
  };
  std::vector<std::string> floor = {d.floor()};
  for (const StatsFile& f : kFiles) {
    floor.emplace_back("-w");
    floor.emplace_back((d.data / f.name).string());
  }
  const auto res = fixture::measureAgainstFloor(kPairs, program, floor, d.data);
  if (!res) return 1;
  std::printf("BDAKLV, the whole year over %ld PLUs and %ld waiters, from the confirming key to its end: %.1f ms;\n"
              "the five files read once in 1 MiB chunks and written back once: %.1f ms\n",
              kPlus, kWaiters, res->program * 1e3, res->floor * 1e3);
  fixture::printRatio(*res, kPairs, kTarget);
  return 0;
}
