/*
 * Runs a program's main routine on private video memory and a temporary data directory, then reads
 * back what it left there. Screen readers go through at(), which returns raw code page 437 bytes,
 * and row() converts these to UTF-8. Files are written and read in binary, so CR LF survives
 * unchanged.
 */
#include "testkit/bench.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/text.h"

namespace klv::test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // create_directory returns false for a name that already exists, so a directory left by another
  // run is not adopted and a new number is drawn.
  for (;;) {
    path_ = base / ("klvtest-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::error_code ec;
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  // With an error_code, remove_all reports failure without throwing; an exception leaving a
  // destructor would end the test process.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestBench::TestBench() : paths_(Paths::under(dir_.path())), video_(VideoMemory::createPrivate()) {
  ctx_ = std::make_unique<ProgramContext>(paths_, *video_, keys_, printer_, clock_, processes_, log_);
}

int TestBench::run(const ProgramMain& main) { return runInContext(*ctx_, main); }

std::string TestBench::row(int r) const { return toUtf8(at(r, 1, kCols)); }

std::string TestBench::screenText() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += row(r) + "\n";
  return out;
}

std::string TestBench::screenDump() const {
  std::string out;
  char buf[4];
  for (int r = 1; r <= kRows; ++r) {
    out += row(r) + "\n";
    for (int c = 1; c <= kCols; ++c) {
      std::snprintf(buf, sizeof buf, "%02X", video_->attrAt(r, c));
      out += buf;
    }
    out += "\n";
  }
  return out;
}

std::string TestBench::at(int r, int c, int len) const {
  std::string s;
  if (r < 1 || r > kRows) return s;
  // Cells off either side are skipped: c = -1 with len 5 starts at i = 2 and returns columns 1 to
  // 3.
  for (int i = std::max(0, 1 - c); i < len && c + i <= kCols; ++i) s += static_cast<char>(video_->charAt(r, c + i));
  return s;
}

void TestBench::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(paths_.data / name, std::ios::binary) << bytes;
}

std::string readHostFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TestBench::readFile(const std::string& name) const { return readHostFile(paths_.data / name); }
std::string TestBench::readDriveC(const std::string& name) const { return readHostFile(paths_.driveC / name); }

}  // namespace klv::test
