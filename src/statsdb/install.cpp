#include "statsdb/install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shared/accessfile.h"
#include "shared/records.h"
#include "shared/workdaywrite.h"
#include "statsdb/records.h"

namespace klv {
namespace {

// The data directory, made private to its owner until it is ready (the umask
// could otherwise leave it open to others while the files are made). An
// error text, or "".
std::string makeDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return "cannot make " + dir.string() + ": " + std::strerror(errno);
  return {};
}

std::string setDirectoryMode(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const bool ok = fd >= 0 && ::fchmod(fd, kDataDirectoryMode) == 0;
  const std::string why = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return ok ? std::string() : "cannot set the mode of " + dir.string() + ": " + why;
}

}  // namespace

std::string checkInstallSettings(const InstallSettings& s) {
  if (s.companyName.empty() || s.companyName.size() > 40) return "the company name takes 1 to 40 characters";
  if (s.systemPassword.empty() || s.systemPassword.size() > 5) return "the system password takes 1 to 5 characters";
  // Unsigned, so that code page 437 letters above 127 pass; as negative char values they would
  // fall below the blank and be refused.
  for (unsigned char c : s.systemPassword)
    if (c < ' ' || c == 127) return "the system password takes printable characters only";
  if (s.waiterCapacity < 1 || s.waiterCapacity > 100000) return "the waiter capacity must lie in 1-100000";
  if (s.pluCapacity < 1 || s.pluCapacity > 100000) return "the PLU capacity must lie in 1-100000";
  return {};
}

std::string InstallDataDirectory(const std::filesystem::path& dir, const InstallSettings& s) {
  namespace R = ParametersRecord;
  if (auto e = checkInstallSettings(s); !e.empty()) return e;
  if (auto e = makeDirectory(dir); !e.empty()) return e;
  const Paths paths{.data = dir, .driveC = dir, .programs = dir, .root = dir, .settings = {}};
  ErrorHook hook;  // none installed: a failure comes back here
  Files files(paths, hook);
  try {
    // Created 0640 from the start: the record holds the system password.
    auto params = files.openPrivateRecords(R::kFile, R::kLength);
    if (params->fileSize() > 0) {
      files.closeAll();
      return "TEMPLU.KLV already holds the parameters: nothing changed";
    }
    params->setMode(kDataFileMode);
    Record r(R::kLength, ' ');
    r.set(R::batchReportFlags, kInstalledBatchReports);
    r.set(R::optionFlags, kInstalledOptionFlags);
    r.setSingle(R::taxRate, 0, 0.0f);
    r.set(R::classTable, kInstalledClassTable);
    r.setI16(R::printLimit, 0, 0);
    r.set(R::companyName, s.companyName);
    r.set(R::systemPassword, s.systemPassword);
    r.setSingle(R::waiterCapacity, 0, static_cast<float>(s.waiterCapacity));
    r.setSingle(R::waiterCount, 0, 0.0f);
    r.setSingle(R::pluCapacity, 0, static_cast<float>(s.pluCapacity));
    r.setSingle(R::pluCount, 0, 0.0f);
    params->write(1, r);
    // The workday record as the start program writes it (over a blank
    // record), so that printouts and exports carry the company and a date
    // before the first start.
    const std::string date = s.date.empty() ? ComputerDateYYMMDD(SystemClock{}) : s.date;
    auto workday = files.openRecords(WorkdayRecord::kFile, WorkdayRecord::kLength);
    workday->setMode(kDataFileMode);
    workday->write(1, WorkdayRecordImage(Record(WorkdayRecord::kLength, ' '),
                                         WorkdayOf(padRight(s.companyName, R::companyName.width), date)));
    for (auto [file, length] : {std::pair{DayTotalsRecord::kFile, DayTotalsRecord::kLength},
                                {WaiterCardRecord::kFile, WaiterCardRecord::kLength},
                                {PluStatsRecord::kFile, PluStatsRecord::kLength},
                                {HourStatsRecord::kFile, HourStatsRecord::kLength},
                                {HourDayRecord::kFile, HourDayRecord::kLength}})
      files.openRecords(file, length)->setMode(kDataFileMode);  // created empty when missing, else left as it is
    InitialisePasswordFile(files);
    files.closeAll();
  } catch (const DosError& e) {
    files.closeAll();
    return std::string("cannot prepare ") + dir.string() + ": " + e.what();
  }
  return setDirectoryMode(dir);
}

}  // namespace klv
