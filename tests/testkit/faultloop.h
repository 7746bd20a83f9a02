#pragma once
// The fault loop of the programs that write the statistics database: a run
// stopped at each of its writes, renames and syncs in turn (failing with EIO,
// failing with ENOSPC, or killed there), then run again, must leave the
// files of one clean run, byte for byte.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace klv::test {

// Every file of a directory, by name.
std::map<std::string, std::string> filesOf(const std::filesystem::path& dir);

// One prepared data directory and the program run on it.
class FaultTarget {
 public:
  virtual ~FaultTarget() = default;
  virtual void run() = 0;
  virtual std::filesystem::path dataDirectory() = 0;
};

// `make` prepares a fresh target each time; a clean run counts the
// operations, then every operation of it is the stop of a run that is run
// again.
void ExpectEveryStopRerunsToTheCleanFiles(const std::function<std::unique_ptr<FaultTarget>()>& make);

}  // namespace klv::test
