#include "previousdays/fixture.h"

#include <array>
#include <fstream>
#include <sstream>

#include "fixtures/posfixture.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"

namespace klv::test {
namespace {

std::uint32_t crc32(const std::string& s) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void le(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string storedZip(const std::string& name, const std::string& bytes) {
  const std::uint32_t crc = crc32(bytes), size = static_cast<std::uint32_t>(bytes.size());
  const auto n = static_cast<std::uint32_t>(name.size());
  std::string z;
  // Local header, data.
  le(z, 0x04034b50, 4), le(z, 10, 2), le(z, 0, 2), le(z, 0, 2), le(z, 0, 2), le(z, 0x21, 2);
  le(z, crc, 4), le(z, size, 4), le(z, size, 4), le(z, n, 2), le(z, 0, 2);
  z += name + bytes;
  const auto central = static_cast<std::uint32_t>(z.size());
  // Central directory entry.
  le(z, 0x02014b50, 4), le(z, 20, 2), le(z, 10, 2), le(z, 0, 2), le(z, 0, 2), le(z, 0, 2), le(z, 0x21, 2);
  le(z, crc, 4), le(z, size, 4), le(z, size, 4), le(z, n, 2), le(z, 0, 2), le(z, 0, 2), le(z, 0, 2);
  le(z, 0, 2), le(z, 0, 4), le(z, 0, 4);
  z += name;
  const auto centralSize = static_cast<std::uint32_t>(z.size()) - central;
  // End of central directory.
  le(z, 0x06054b50, 4), le(z, 0, 2), le(z, 0, 2), le(z, 1, 2), le(z, 1, 2), le(z, centralSize, 4);
  le(z, central, 4), le(z, 0, 2);
  return z;
}

void makeArchive(const std::filesystem::path& archive, const std::string& memberName, const std::string& bytes,
                 bool storedOnly) {
  namespace fs = std::filesystem;
  fs::create_directories(archive.parent_path());
  if (!storedOnly) {
    TempDir work;
    std::ofstream(work.path() / memberName, std::ios::binary) << bytes;
    const fs::path made = work.path() / "made.zip";
    Paths paths = Paths::under(work.path());
    SystemProcessRunner runner(paths, {}, {});
    auto r = runner.runCommand({"zip", "-q", "-j", "-X", made.string(), (work.path() / memberName).string()});
    if (r.started && r.status == 0 && fs::exists(made)) {
      fs::copy_file(made, archive, fs::copy_options::overwrite_existing);
      return;
    }
  }
  std::ofstream(archive, std::ios::binary) << storedZip(memberName, bytes);
}

void prepareMenuProgram(TestBench& b, const Record& parameters) {
  namespace W = WorkdayRecord;
  Record wd(W::kLength, ' ');
  wd.set(W::companyName, "LA FONDA");
  wd.setI16(W::companyNameLength, 0, 8);
  wd.set(W::workDay, "15");
  wd.set(W::workMonthName, "Mar");
  wd.set(W::workYear, "26");
  wd.set(W::workDate, "260315");
  fixture::writeRecord(b.data(W::kFile), 1, wd);
  Record pw(AccessPasswordRecord::kLength, ' ');
  pw.setByte(0, 0);
  for (long n = 1; n <= 60; ++n) fixture::writeRecord(b.data(AccessPasswordRecord::kFile), n, pw);
  fixture::writeRecord(b.data(ParametersRecord::kFile), 1, parameters);
}

void useInProcessInterface(TestBench& b) {
  b.processes().addProgram("IN2KLV", [&b] {
    std::ostringstream log;
    ProgramContext child(b.paths(), b.video(), b.keys(), b.printer(), b.clock(), b.processes(), log);
    return runInContext(child, In2klvMain);
  });
  b.processes().setCommandHandler([&b](const std::vector<std::string>& argv) {
    SystemProcessRunner real(b.paths(), {}, {});
    return real.runCommand(argv).status;
  });
}

}  // namespace klv::test
