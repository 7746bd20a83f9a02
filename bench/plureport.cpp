// A category report as a whole program: VC1KLV on a pseudo-terminal over
// 10,000 PLU records of which 2,000 are of the chosen category, timed from
// the Enter that accepts the export name to the first page of the grid,
// against the floor: the PLU file read once in 1 MiB chunks (bench_floor -r).
// The export file the report writes is checked: the same after each run.
#include <cstdio>
#include <fstream>
#include <string>

#include "daydata/posbuilder.h"
#include "fixtures/benchdirs.h"
#include "fixtures/ptyprocess.h"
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
  fixture::writeRecord(dir / ParametersRecord::kFile, 1,
                       fixture::parametersRecord("BENCH", "CLAVE", 0, 2 * kPlus, 0, kPlus));
  fixture::writeRecord(dir / AccessPasswordRecord::kFile, optionNumberOf("VC1KLV"),
                       Record(AccessPasswordRecord::kLength, ' '));
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % m);
  };
  std::string bytes;
  for (long i = 1; i <= kPlus; ++i) {
    Record r(PluStatsRecord::kLength, 0);
    char code[8];
    std::snprintf(code, sizeof code, "%s%03ld", i % 5 == 0 ? "12" : "34", i % 1000);
    r.set(PluStatsRecord::pluCode, code);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kDaySlots); ++s) {
      r.setSingle(PluStatsRecord::salesAmount, s, 10 + next(500) / 4);
      r.setSingle(PluStatsRecord::salesUnits, s, 1 + next(20));
    }
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  std::ofstream(dir / PluStatsRecord::kFile, std::ios::binary) << bytes;
  fixture::PluExportBuilder().add("1", "ENTRADAS", "ENTRADAS").add("12", "ENSALADAS", "ENSALADA").write(
      dir / PluExportRecord::kFile);
}

}  // namespace

int main(int, char** argv) {
  fixture::BenchDirs d("plureport");
  if (!d.ok) {
    std::fprintf(stderr, "%s: the demo data directory could not be made\n", argv[0]);
    return 1;
  }
  prepare(d.data);
  const fs::path exportFile = d.data / "CA1201.CSV";
  fixture::SameOutput output;
  auto program = [&]() -> std::optional<double> {
    fs::remove(exportFile);
    const fixture::PtyRun r = fixture::runOnPty({d.program("VC1KLV")}, d.data, d.env,
                                                {{"insertar", "12"}, {"importe.", "\r"}}, "desplazarse");
    if (r.status != 0) {
      std::fprintf(stderr, "%s: VC1KLV did not reach its grid: %s\n", argv[0], r.tail.c_str());
      return std::nullopt;
    }
    // Right: the export of category 12 under its name.
    const std::string now = fixture::fileText(exportFile);
    if (const char* fault = output.check(now, now.find("ENSALADA") != std::string::npos)) {
      std::fprintf(stderr, "%s: VC1KLV: %s\n", argv[0], fault);
      return std::nullopt;
    }
    return r.wall;
  };
  const std::vector<std::string> floor = {d.floor(), "-r", (d.data / PluStatsRecord::kFile).string()};
  auto floorRun = [&] { return fixture::floorTime(floor, d.data); };
  const auto res = fixture::measurePairs(kPairs, program, floorRun);
  if (!res) return 1;
  std::printf("VC1KLV, category 12 (2,000 of %ld PLU records), from the export name's Enter to the first grid\n"
              "page: %.1f ms; the PLU file read once in 1 MiB chunks: %.1f ms\n",
              kPlus, res->program * 1e3, res->floor * 1e3);
  std::printf("ratio (median of %d pairs): %.2f; target at most %.1f\n", kPairs, res->ratio, kTarget);
  return 0;
}
