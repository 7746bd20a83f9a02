// The day's accumulation as a whole program: the built IN2KLV, unattended (no
// terminal, a private drive C:), over a prepared data directory whose
// statistics files already hold every waiter card and PLU record. Beside it,
// in the same run, the floor: a process that reads the day file ORDER1.QUE and
// each of the five statistics files once in 1 MiB chunks and writes each
// statistics file back once (bench_floor). Page cache warm; repeated pairs,
// the medians of each side and the median of the pairs' ratios (targets: at
// most 1.5 at 20,000 lines, 1,000 waiters, 10,000 PLUs; at most 2.5 at
// 200,000 lines), and the peak memory of each side (the child's maximum
// resident set).
//
// The growth series: 2,000 / 20,000 / 200,000 day-file lines (1,000 waiters,
// 10,000 PLUs) and 1,000 / 10,000 / 50,000 PLUs (20,000 lines). Each run must
// accumulate the whole day, and accumulating the same day into the same slot
// again must leave the same files, so that every run does the same work.
// The files are measured as just written (the rows' usual state here: their
// blocks not yet allocated on the disk, which slows every write on both
// sides) and, at 20,000 lines, also written out to the disk first, as a
// day's files stand after the night before.
//
//   bench_accumulate_process [PAIRS]   (PAIRS for the small sizes, a third of
//                                       them for the large ones; default 9)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/accumulatebench.h"
#include "platform/paths.h"
#include "statsdb/dayslot.h"
#include "statsdb/records.h"
#include "fixtures/median.h"

namespace {

using namespace klv;
using Clock = std::chrono::steady_clock;

// The five statistics files and their record lengths.
struct StatsFile {
  const char* name;
  std::size_t length;
};
constexpr std::array<StatsFile, 5> kStatsFiles{{
    {DayTotalsRecord::kFile, DayTotalsRecord::kLength},
    {WaiterCardRecord::kFile, WaiterCardRecord::kLength},
    {PluStatsRecord::kFile, PluStatsRecord::kLength},
    {HourStatsRecord::kFile, HourStatsRecord::kLength},
    {HourDayRecord::kFile, HourDayRecord::kLength},
}};

struct Run {
  double ms = 0;
  long maxRssKb = 0;
  int status = -1;  // the exit status; -1: did not start or ended by a signal
};

// Runs `argv` in `dir` with standard input and output on /dev/null and
// standard error into `errFile`, and waits for it. A forked child (not a
// vfork) starts from this process's resident set at the time, not from its
// peak, and this process stays small: its peak memory is the program's own.
Run runProcess(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& errFile,
               char* const* env) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Run run;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY), out = open("/dev/null", O_WRONLY),
              err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(dir.c_str()) != 0)
      _exit(126);
    execve(args[0], args.data(), env);
    _exit(127);
  }
  if (pid < 0) return run;
  int st = 0;
  rusage ru{};
  while (wait4(pid, &st, 0, &ru) < 0)
    if (errno != EINTR) return run;
  run.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  run.maxRssKb = ru.ru_maxrss;
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 64-bit FNV-1a over the statistics files and the parameters file.
std::uint64_t filesHash(const fs::path& dir) {
  std::uint64_t h = 14695981039346656037ull;
  std::vector<char> buf(1 << 20);
  std::vector<std::string> names{ParametersRecord::kFile};
  for (const auto& f : kStatsFiles) names.emplace_back(f.name);
  for (const auto& name : names) {
    std::ifstream in(dir / name, std::ios::binary);
    while (in) {
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      for (std::streamsize i = 0; i < in.gcount(); ++i) h = (h ^ static_cast<unsigned char>(buf[i])) * 1099511628211ull;
    }
    h = (h ^ 0xff) * 1099511628211ull;  // file boundary
  }
  return h;
}

// Calls f(record) for each record of a statistics file.
template <class F>
void forEachRecord(const fs::path& file, std::size_t length, F f) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(length);
  while (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length))) f(Record(bytes));
}

// What the day's slot of the files holds against what the day file holds:
// every check and every item, sold or cancelled, in the day totals, the
// waiter cards and the PLU records. Empty when it all adds up.
std::string checkDay(const fs::path& dir, const fixture::DayLineCounts& day) {
  const DaySlot slot = DaySlot::of(6, 15);
  const std::uint32_t cell = slot.cell();
  double totalsChecks = 0, totalsSold = 0, totalsCancelled = 0;
  long slotRecord = 0;
  bool written = false;
  forEachRecord(dir / DayTotalsRecord::kFile, DayTotalsRecord::kLength, [&](const Record& r) {
    if (++slotRecord != slot.value) return;
    written = r.byte(DayTotalsRecord::status.offset) == DayTotalsRecord::kStatusWritten;
    for (std::uint32_t l = 0; l < kLocations; ++l) totalsChecks += r.i16(DayTotalsRecord::checks, l);
    for (std::uint32_t c = 0; c < DayTotalsRecord::salesUnits.count(); ++c) {
      totalsSold += r.single(DayTotalsRecord::salesUnits, c);
      totalsCancelled += r.single(DayTotalsRecord::cancelledUnits, c);
    }
  });
  double cardChecks = 0, cardSold = 0, cardCancelled = 0;
  forEachRecord(dir / WaiterCardRecord::kFile, WaiterCardRecord::kLength, [&](const Record& r) {
    cardChecks += r.i16(WaiterCardRecord::checks, cell);
    cardSold += r.single(WaiterCardRecord::salesUnits, cell);
    cardCancelled += r.single(WaiterCardRecord::cancelledUnits, cell);
  });
  double pluSold = 0, pluCancelled = 0;
  forEachRecord(dir / PluStatsRecord::kFile, PluStatsRecord::kLength, [&](const Record& r) {
    pluSold += r.single(PluStatsRecord::salesUnits, cell);
    pluCancelled += r.single(PluStatsRecord::cancelledUnits, cell);
  });
  const double sold = static_cast<double>(day.items - day.voidedItems), cancelled = static_cast<double>(day.voidedItems),
               checks = static_cast<double>(day.checks);
  std::string faults;
  auto expect = [&](const char* what, double got, double want) {
    if (got != want) faults += std::string(what) + " " + std::to_string(got) + " (expected " + std::to_string(want) + "); ";
  };
  if (!written) faults += "the day totals record is not written; ";
  expect("checks in the day totals", totalsChecks, checks);
  expect("units sold in the day totals", totalsSold, sold);
  expect("units cancelled in the day totals", totalsCancelled, cancelled);
  expect("checks on the waiter cards", cardChecks, checks);
  expect("units sold on the waiter cards", cardSold, sold);
  expect("units cancelled on the waiter cards", cardCancelled, cancelled);
  expect("units sold in the PLU records", pluSold, sold);
  expect("units cancelled in the PLU records", pluCancelled, cancelled);
  return faults;
}

using fixture::median;

struct Result {
  double in2klvMs = 0, floorMs = 0, ratio = 0;
  long in2klvRssKb = 0, floorRssKb = 0;
  int pairs = 0;
};

struct Bench {
  fs::path bin, benchBin, base, driveC;
  std::vector<std::string> env;

  std::vector<char*> envp() {
    std::vector<char*> p;
    for (auto& e : env) p.push_back(e.data());
    p.push_back(nullptr);
    return p;
  }

  // Prepares the data directory in a child process, so that this process
  // stays small (a spawned child's peak memory counts what it started from).
  std::optional<fixture::DayLineCounts> prepare(const fs::path& data, const fixture::AccumulateSize& size) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      fixture::DayLineCounts c = fixture::prepareAccumulation(data, size);
      const bool ok = write(fds[1], &c, sizeof c) == static_cast<ssize_t>(sizeof c);
      _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    fixture::DayLineCounts c;
    const bool got = pid > 0 && read(fds[0], &c, sizeof c) == static_cast<ssize_t>(sizeof c);
    close(fds[0]);
    int st = 0;
    if (pid > 0) waitpid(pid, &st, 0);
    if (!got || !WIFEXITED(st) || WEXITSTATUS(st) != 0) return std::nullopt;
    return c;
  }

  // onDisk: the prepared files are written out to the disk before the runs,
  // as a day's files stand after the night before (their blocks allocated);
  // otherwise they are as just written (blocks not yet allocated, which
  // slows every write of both sides).
  std::optional<Result> measure(const fixture::AccumulateSize& size, int pairs, bool onDisk) {
    const fs::path data = base / "data", errFile = base / "stderr";
    fs::remove_all(data);
    const auto day = prepare(data, size);
    if (!day) {
      std::fprintf(stderr, "accumulate_process: the data directory could not be prepared\n");
      return std::nullopt;
    }
    std::vector<char*> e = envp();
    const std::vector<std::string> in2klv{(bin / "IN2KLV").string()};
    std::vector<std::string> floor{(benchBin / "bench_floor").string(), "-r", "ORDER1.QUE"};
    for (const auto& f : kStatsFiles) {
      floor.emplace_back("-w");
      floor.emplace_back(f.name);
    }
    const std::string expectedLine =
        "IN2KLV: venta 15-Jun-2026, " + std::to_string(size.lines) + " registros leídos\n";

    // The first run accumulates the day into its slot; every later run must
    // give what it gave. Its files are checked against the day file.
    std::uint64_t expectedHash = 0;
    auto accumulate = [&](bool first) -> std::optional<Run> {
      Run r = runProcess(in2klv, data, errFile, e.data());
      const std::string err = readText(errFile);
      if (r.status != 0 || err != expectedLine) {
        std::fprintf(stderr, "accumulate_process: IN2KLV ended with status %d: %s\n", r.status, err.c_str());
        return std::nullopt;
      }
      if (first) {
        if (const std::string faults = checkDay(data, *day); !faults.empty()) {
          std::fprintf(stderr, "accumulate_process: the day was not accumulated whole: %s\n", faults.c_str());
          return std::nullopt;
        }
        expectedHash = filesHash(data);
      } else if (filesHash(data) != expectedHash) {
        std::fprintf(stderr, "accumulate_process: accumulating the day again changed the files\n");
        return std::nullopt;
      }
      return r;
    };
    auto floorRun = [&]() -> std::optional<Run> {
      Run r = runProcess(floor, data, errFile, e.data());
      if (r.status != 0) {
        std::fprintf(stderr, "accumulate_process: the floor ended with status %d\n", r.status);
        return std::nullopt;
      }
      return r;
    };

    // Warm-up: the page cache and the first accumulation of the day.
    if (!accumulate(true) || !floorRun()) return std::nullopt;
    if (onDisk) sync();
    std::vector<double> acc, io, ratio;
    Result res;
    res.pairs = pairs;
    for (int i = 0; i < pairs; ++i) {
      std::optional<Run> a, f;
      if (i % 2 == 0) {  // alternate which side goes first
        a = accumulate(false);
        f = floorRun();
      } else {
        f = floorRun();
        a = accumulate(false);
      }
      if (!a || !f) return std::nullopt;
      acc.push_back(a->ms);
      io.push_back(f->ms);
      ratio.push_back(a->ms / f->ms);
      res.in2klvRssKb = std::max(res.in2klvRssKb, a->maxRssKb);
      res.floorRssKb = std::max(res.floorRssKb, f->maxRssKb);
    }
    res.in2klvMs = median(acc);
    res.floorMs = median(io);
    res.ratio = median(ratio);
    fs::remove_all(data);
    return res;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const int fewPairs = std::max(1, pairs / 3);
  Bench b;
  // The programs: build/bin beside this benchmark's build/bench-bin.
  b.benchBin = executableDirectory();
  b.bin = b.benchBin.parent_path() / "bin";
  std::string tmpl = (fs::temp_directory_path() / "klv-accprocess-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 1;
  b.base = tmpl;
  b.driveC = b.base / "c";
  fs::create_directory(b.driveC);
  fs::permissions(b.driveC, fs::perms::owner_all, fs::perm_options::replace);
  b.env = {"PATH=/usr/bin:/bin", "KLV_DRIVE_C=" + b.driveC.string(), "KLV_PROGRAMS=" + b.bin.string()};

  struct Row {
    fixture::AccumulateSize size;
    int pairs;
    bool onDisk = false;
  };
  const Row rows[] = {
      {{.waiters = 1000, .plus = 10000, .lines = 20000}, pairs},
      {{.waiters = 1000, .plus = 10000, .lines = 20000}, pairs, true},
      {{.waiters = 1000, .plus = 10000, .lines = 2000}, pairs},
      {{.waiters = 1000, .plus = 10000, .lines = 200000}, fewPairs},
      {{.waiters = 1000, .plus = 1000, .lines = 20000}, pairs},
      {{.waiters = 1000, .plus = 50000, .lines = 20000}, fewPairs},
  };
  std::printf("IN2KLV as a whole process against the floor (ORDER1.QUE and each of the five statistics files read\n"
              "once in 1 MiB chunks, the statistics files written back once, as a process), page cache warm; medians of repeated pairs, peak memory the\n"
              "largest maximum resident set of the runs\n");
  std::printf("%8s %8s %8s %6s %8s %11s %10s %7s %11s %10s\n", "lines", "waiters", "PLUs", "pairs", "files",
              "IN2KLV ms", "floor ms", "ratio", "IN2KLV MB", "floor MB");
  std::optional<Result> headline, large, onDisk;
  int status = 0;
  for (const Row& row : rows) {
    std::optional<Result> r = b.measure(row.size, row.pairs, row.onDisk);
    if (!r) {
      status = 1;
      break;
    }
    if (!headline) headline = r;
    if (row.onDisk) onDisk = r;
    if (row.size.lines == 200000 && row.size.plus == 10000) large = r;
    std::printf("%8ld %8ld %8ld %6d %8s %11.1f %10.1f %7.2f %11.1f %10.1f\n", row.size.lines, row.size.waiters,
                row.size.plus, r->pairs, row.onDisk ? "on disk" : "written", r->in2klvMs, r->floorMs, r->ratio,
                r->in2klvRssKb / 1024.0, r->floorRssKb / 1024.0);
    std::fflush(stdout);
  }
  if (headline)
    std::printf("ratio at 20,000 lines, 1,000 waiters, 10,000 PLUs (median of %d pairs): %.2f (target <= 1.5)\n",
                headline->pairs, headline->ratio);
  if (onDisk)
    std::printf("ratio at 20,000 lines, the files on disk (median of %d pairs): %.2f\n", onDisk->pairs, onDisk->ratio);
  if (large)
    std::printf("ratio at 200,000 lines, 1,000 waiters, 10,000 PLUs (median of %d pairs): %.2f (target <= 2.5)\n",
                large->pairs, large->ratio);
  std::error_code ec;
  fs::remove_all(b.base, ec);
  return status;
}
