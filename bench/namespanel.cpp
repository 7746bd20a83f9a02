// The names panel of the super-category reports over a large PLU export:
// VS1KLV as a whole process (start-up, the panel from a 50,000-line ASC-B,
// the prompt answered with Esc as an unattended run does) against the floor,
// a process that reads the same file once as a stream, line by line through a
// fixed buffer (bench_floor -s). The two
// run in alternation; the ratio printed is the median of the pairs' ratios,
// in wall time and in processor time.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "fixtures/benchprocess.h"
#include "fixtures/median.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 50000;
constexpr int kPairs = 21;
constexpr double kTarget = 2;

// 28 items a line as the POS writes them: a record number, the code, the long
// and the short name, then prices, taxes and counters.
void writeExport(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  char line[512];
  for (int i = 0; i < kLines; ++i) {
    const int code = i < 8 ? i + 1 : 10000 + i;
    int n = std::snprintf(line, sizeof line, "%d,\"P%d\",\"NPRODUCTO %-14d\",\"SPR%-5d\"", i + 1, code, i,
                          i % 100000);
    for (int k = 5; k <= 28; ++k)
      n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), ",%d.%02d", (i * k) % 1000,
                         (i + k) % 100);
    out.write(line, n);
    out.write("\r\n", 2);
  }
}

using klv::fixture::ProcessRun;
using klv::fixture::runBenchProcess;
using klv::fixture::median;

}  // namespace

int main(int, char** argv) {
  // The floor beside this benchmark; the programs in the programs directory
  // (KLV_PROGRAMS, else the build's bin beside bench-bin).
  const fs::path benchBin = fs::canonical("/proc/self/exe").parent_path();
  const char* programs = std::getenv("KLV_PROGRAMS");
  const fs::path bin = programs && *programs ? fs::path(programs) : benchBin.parent_path() / "bin";
  const fs::path dir = fs::temp_directory_path() / ("klv-bench-names-" + std::to_string(getpid()));
  const fs::path data = dir / "data";
  fs::create_directories(dir / "c");
  setenv("KLV_PROGRAMS", bin.c_str(), 1);
  setenv("KLV_DRIVE_C", (dir / "c").c_str(), 1);
  // The demo data directory, with the large export in place of its own.
  {
    const std::string cmd = "echo CLAVE | '" + (bin / "klvdemo").string() + "' '" + data.string() + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "%s: the demo data directory could not be made\n", argv[0]);
      return 1;
    }
  }
  const fs::path ascB = data / "ASC-B";
  writeExport(ascB);

  const std::vector<std::string> report = {(bin / "VS1KLV").string()};
  const std::vector<std::string> floor = {(benchBin / "bench_floor").string(), "-s", ascB.string()};
  runBenchProcess(report, data);  // page cache warm
  runBenchProcess(floor, data);
  std::vector<double> wall, cpu, reportWall, floorWall;
  for (int i = 0; i < kPairs; ++i) {
    // Each pair alternates which side goes first.
    ProcessRun a, b;
    if (i % 2 == 0) {
      a = runBenchProcess(report, data);
      b = runBenchProcess(floor, data);
    } else {
      b = runBenchProcess(floor, data);
      a = runBenchProcess(report, data);
    }
    if (a.status != 0 || b.status != 0) {
      std::fprintf(stderr, "%s: VS1KLV ended with %d, the streaming read with %d\n", argv[0], a.status, b.status);
      fs::remove_all(dir);
      return 1;
    }
    wall.push_back(a.wall / b.wall);
    cpu.push_back(a.cpu / std::max(b.cpu, 1e-6));
    reportWall.push_back(a.wall);
    floorWall.push_back(b.wall);
  }
  std::printf("VS1KLV over a %d-line ASC-B (%.1f MB): %.1f ms; one streaming read of it: %.1f ms\n", kLines,
              static_cast<double>(fs::file_size(ascB)) / 1e6, median(reportWall) * 1e3, median(floorWall) * 1e3);
  std::printf("ratio (median of %d pairs): %.2f wall, %.2f processor time; target at most %.1f\n", kPairs,
              median(wall), median(cpu), kTarget);
  fs::remove_all(dir);
  return 0;
}
