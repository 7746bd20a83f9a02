#pragma once
// Runs a program's main routine in process against a temporary data directory,
// with scripted keys, a captured printer, a fixed clock and fake child programs.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/context.h"

namespace klv::test {

// A fresh temporary directory, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestBench {
 public:
  TestBench();
  ProgramContext& ctx() { return *ctx_; }
  ScriptedKeys& keys() { return keys_; }
  CapturePrinter& printer() { return printer_; }
  FakeProcessRunner& processes() { return processes_; }
  FixedClock& clock() { return clock_; }
  VideoMemory& video() { return *video_; }
  const Paths& paths() const { return paths_; }
  std::string log() const { return log_.str(); }
  std::filesystem::path data(const std::string& name) const { return paths_.data / name; }
  std::filesystem::path driveC(const std::string& name) const { return paths_.driveC / name; }

  // Runs main with the entry routine's ending rules; returns the exit status.
  int run(const ProgramMain& main);

  // The screen as text: a row (code page 437 converted to UTF-8), or all 25 rows.
  std::string row(int r) const;
  std::string screenText() const;
  // Screen with colours: each row's text, then a line of attribute bytes as hex.
  std::string screenDump() const;
  // The text at a position (code page 437 bytes).
  std::string at(int r, int c, int len) const;
  std::uint8_t attrAt(int r, int c) const { return video_->attrAt(r, c); }
  std::uint32_t beeps() const { return video_->state().beeps; }

  // Files in the data directory.
  void writeFile(const std::string& name, const std::string& bytes) const;
  std::string readFile(const std::string& name) const;
  std::string readDriveC(const std::string& name) const;

 private:
  TempDir dir_;
  Paths paths_;
  std::unique_ptr<VideoMemory> video_;
  ScriptedKeys keys_;
  CapturePrinter printer_;
  FixedClock clock_{DateTime{2026, 3, 15, 10, 30, 0}};
  FakeProcessRunner processes_;
  std::ostringstream log_;
  std::unique_ptr<ProgramContext> ctx_;
};

// Reads a whole host file (empty when missing).
std::string readHostFile(const std::filesystem::path& p);

}  // namespace klv::test
