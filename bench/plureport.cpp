// A category report as a whole program: VC1KLV on a pseudo-terminal over
// 10,000 PLU records of which 2,000 are of the chosen category, timed from
// the Enter that accepts the export name to the first page of the grid,
// against the floor: the PLU file read once in 1 MiB chunks (bench_floor -r).
// The export file the report writes is checked: the same after each run.
#include <cstdio>
#include <fstream>
#include <string>

#include "fixtures/ptybench.h"
#include "shared/programs.h"
#include "shared/records.h"
#include "statsdb/dayslot.h"
#include "statsdb/posfiles.h"
#include "statsdb/records.h"

namespace {

using namespace klv;
namespace fs = std::filesystem;

constexpr long kPlus = 10000;
constexpr int kPairs = 9;
constexpr double kTarget = 1.5;

// kPlus PLU records with a sale on every day slot; every fifth is of category 12.
void prepare(const fs::path& dir) {
  fixture::writeBenchStart(dir, 0, kPlus, {optionNumberOf("VC1KLV")});
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % m);
  };
  fixture::RecordsFile records;
  for (long i = 1; i <= kPlus; ++i) {
    Record r(PluStatsRecord::kLength, 0);
    char code[8];
    std::snprintf(code, sizeof code, "%s%03ld", i % 5 == 0 ? "12" : "34", i % 1000);
    r.set(PluStatsRecord::pluCode, code);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kDaySlots); ++s) {
      r.setSingle(PluStatsRecord::salesAmount, s, 10 + next(500) / 4);
      r.setSingle(PluStatsRecord::salesUnits, s, 1 + next(20));
    }
    records.add(r);
  }
  records.write(dir / PluStatsRecord::kFile);
  fixture::PluExportBuilder().add("1", "ENTRADAS", "ENTRADAS").add("12", "ENSALADAS", "ENSALADA").write(
      dir / PluExportRecord::kFile);
}

}  // namespace

int main(int, char** argv) {
  fixture::BenchDirs d("plureport");
  if (!d.ready(argv[0])) return 1;
  prepare(d.data);
  const fs::path exportFile = d.data / "CA1201.CSV";
  fixture::SameOutput output;
  auto program = [&]() -> std::optional<double> {
    fs::remove(exportFile);
    // Status 0: the grid was reached.
    const fixture::PtyRun r = fixture::runOnPty({d.program("VC1KLV")}, d.data, d.env,
                                                {{"insertar", "12"}, {"importe.", "\r"}}, "desplazarse");
    return fixture::checkedTime(argv[0], "VC1KLV", r, output, [&] {
      // Right: the export of category 12 under its name.
      std::string now = fixture::fileText(exportFile);
      const bool right = now.find("ENSALADA") != std::string::npos;
      return std::pair{std::move(now), right};
    });
  };
  const std::vector<std::string> floor = {d.floor(), "-r", (d.data / PluStatsRecord::kFile).string()};
  const auto res = fixture::measureAgainstFloor(kPairs, program, floor, d.data);
  if (!res) return 1;
  std::printf("VC1KLV, category 12 (2,000 of %ld PLU records), from the export name's Enter to the first grid\n"
              "page: %.1f ms; the PLU file read once in 1 MiB chunks: %.1f ms\n",
              kPlus, res->program * 1e3, res->floor * 1e3);
  fixture::printRatio(*res, kPairs, kTarget);
  return 0;
}
