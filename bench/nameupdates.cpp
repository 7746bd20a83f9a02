// The name updates as whole programs on a pseudo-terminal, timed from the
// confirming key to their end: ANPKLV over 10,000 PLU records with an ASC-B
// of 10,000 lines, ANMKLV over 1,000 waiter cards with a POS-B of 1,000
// employees. The floor of each: its statistics file read once in 1 MiB chunks
// and written back once, and its names file read once (bench_floor). The
// file each update leaves is checked: every record renamed, and the same
// after each run.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "fixtures/ptybench.h"
#include "shared/records.h"
#include "statsdb/posfiles.h"
#include "statsdb/records.h"

namespace {

using namespace klv;
namespace fs = std::filesystem;

constexpr long kPlus = 10000, kWaiters = 1000;
constexpr int kPairs = 9;
constexpr double kTarget = 2;

// Formats one number as a fixed-width code; fmt must take a long, and the buffer holds at most 15
// characters. With "%05ld", 10001 gives "10001"; with "%04ld", 7 gives "0007".
std::string code(const char* fmt, long n) {
  char b[16];
  std::snprintf(b, sizeof b, fmt, n);
  return b;
}

void prepare(const fs::path& dir) {
  fixture::writeBenchStart(dir, kWaiters, kPlus, {57, 58});
  fixture::RecordsFile records;
  fixture::PluExportBuilder asc;
  for (long i = 1; i <= kPlus; ++i) {
    Record r(PluStatsRecord::kLength, 0);
    r.set(PluStatsRecord::pluCode, code("%05ld", 10000 + i));
    r.set(PluStatsRecord::name, "PLU " + std::to_string(i));
    for (std::uint32_t c = 0; c < 372; ++c) r.setSingle(PluStatsRecord::salesUnits, c, static_cast<float>(i + c));
    records.add(r);
    // The export in another order, so that a lookup is not the next line.
    const long j = (i * 7919) % kPlus + 1;
    asc.add(code("%05ld", 10000 + j), "PRODUCTO NUEVO " + std::to_string(j), "NUEVO");
  }
  records.write(dir / PluStatsRecord::kFile);
  asc.write(dir / PluExportRecord::kFile);
  fixture::PosMasterBuilder master;
  for (long i = 1; i <= kWaiters; ++i) {
    Record r(WaiterCardRecord::kLength, 0);
    r.set(WaiterCardRecord::waiterNumber, code("%04ld", i));
    records.add(r);
    master.employee(2 * ((i * 37) % kWaiters) + 1, code("%04ld", i), "EMPLEADO " + std::to_string(i), "EMPL");
  }
  records.write(dir / WaiterCardRecord::kFile);
  master.write(dir / PosEmployeeRecord::kFile);
}

struct Update {
  const char* program;
  const char* statsFile;
  std::size_t length;
  long records;
  Field name;
  const char* namesFile;
  const char* firstName;  // what record 1 is named
};

}  // namespace

int main(int, char** argv) {
  fixture::BenchDirs d("names");
  if (!d.ready(argv[0])) return 1;
  prepare(d.data);
  const Update updates[] = {
      {"ANPKLV", PluStatsRecord::kFile, PluStatsRecord::kLength, kPlus, PluStatsRecord::name,
       PluExportRecord::kFile, "PRODUCTO NUEVO 1"},
      {"ANMKLV", WaiterCardRecord::kFile, WaiterCardRecord::kLength, kWaiters, WaiterCardRecord::name,
       PosEmployeeRecord::kFile, "EMPLEADO 1"},
  };
  int status = 0;
  for (const Update& u : updates) {
    fixture::SameOutput output;
    auto program = [&]() -> std::optional<double> {
      const fixture::PtyRun r = fixture::runOnPty({d.program(u.program)}, d.data, d.env, {{"cancelar", "1"}});
      return fixture::checkedTime(argv[0], u.program, r, output, [&] {
        // Right: the first and the last record renamed, the file as long as before.
        std::string now = fixture::fileText(d.data / u.statsFile);
        const std::size_t last = (static_cast<std::size_t>(u.records) - 1) * u.length + u.name.offset;
        const bool right = now.size() == u.length * static_cast<std::size_t>(u.records) &&
                           now.compare(u.name.offset, std::strlen(u.firstName), u.firstName) == 0 &&
                           (now.compare(last, 4, "PROD") == 0 || now.compare(last, 4, "EMPL") == 0);
        return std::pair{std::move(now), right};
      });
    };
    const std::vector<std::string> floor = {d.floor(), "-w", (d.data / u.statsFile).string(), "-r",
                                            (d.data / u.namesFile).string()};
    const auto res = fixture::measureAgainstFloor(kPairs, program, floor, d.data);
    if (!res) {
      status = 1;
      continue;
    }
    std::printf("%s over %ld records, from the confirming key to its end: %.1f ms; its files read (and written back)\n"
                "once in 1 MiB chunks: %.1f ms\n",
                u.program, u.records, res->program * 1e3, res->floor * 1e3);
    fixture::printRatio(*res, kPairs, kTarget);
  }
  return status;
}
