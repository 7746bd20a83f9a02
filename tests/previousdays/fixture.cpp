/*
 * Lays down the numbered records a menu program starts from, builds zip archives of one member,
 * and lets IN2KLV run inside the test process. makeArchive needs no bench; the other two functions
 * act on one, and useInProcessInterface leaves handlers there that hold it by reference, so the
 * bench must outlive the runs that use them.
 */
#include "previousdays/fixture.h"

#include <array>
#include <fstream>
#include <sstream>

#include "daydata/posbuilder.h"
#include "daydata/zipbuilder.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"

namespace klv::test {
void makeArchive(const std::filesystem::path& archive, const std::string& memberName, const std::string& bytes,
                 bool storedOnly) {
  namespace fs = std::filesystem;
  fs::create_directories(archive.parent_path());
  if (!storedOnly) {
    TempDir work;
    // The stream is a temporary that closes at the semicolon, so zip reads a complete member.
    std::ofstream(work.path() / memberName, std::ios::binary) << bytes;
    const fs::path made = work.path() / "made.zip";
    Paths paths = Paths::under(work.path());
    SystemProcessRunner runner(paths, {}, {});
    // -j drops the directory, so the member is stored under its bare file name.
    auto r = runner.runCommand({"zip", "-q", "-j", "-X", made.string(), (work.path() / memberName).string()});
    if (r.started && r.status == 0 && fs::exists(made)) {
      fs::copy_file(made, archive, fs::copy_options::overwrite_existing);
      return;
    }
  }
  std::ofstream(archive, std::ios::binary) << fixture::storedZip(memberName, bytes);
}

void prepareMenuProgram(TestBench& b, const Record& parameters) {
  fixture::writeRecord(b.data(WorkdayRecord::kFile), 1,
                       fixture::workdayRecord("LA FONDA", "15", "Mar", "26", "260315"));
  Record pw(AccessPasswordRecord::kLength, ' ');
  pw.setByte(0, 0);
  for (long n = 1; n <= 60; ++n) fixture::writeRecord(b.data(AccessPasswordRecord::kFile), n, pw);
  fixture::writeRecord(b.data(ParametersRecord::kFile), 1, parameters);
}

void useInProcessInterface(TestBench& b) {
  b.processes().addProgram("IN2KLV", [&b] {
    std::ostringstream log;
    // The child has its own log but shares screen, keys, printer and clock with the bench.
    ProgramContext child(b.paths(), b.video(), b.keys(), b.printer(), b.clock(), b.processes(), log);
    return runInContext(child, In2klvMain);
  });
  b.processes().setCommandHandler([&b](const std::vector<std::string>& argv) {
    SystemProcessRunner real(b.paths(), {}, {});
    return real.runCommand(argv).status;
  });
}

}  // namespace klv::test
