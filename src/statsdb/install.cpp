/*
 * Checks the settings, then writes the parameters record and opens each statistics file once so
 * that it exists. Every outcome comes back as text, empty on success. The parameters file is
 * examined first, so a directory already set up is left before anything is written.
 */
#include "statsdb/install.h"


#include "platform/files.h"
#include "shared/records.h"
#include "statsdb/records.h"

namespace klv {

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
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // All the directories point at dir, so the files land there whichever one a name resolves to.
  const Paths paths{.data = dir, .driveC = dir, .programs = dir, .root = dir, .settings = {}};
  ErrorHook hook;  // none installed: a failure comes back here
  Files files(paths, hook);
  try {
    // Created 0640 from the start: the record holds the system password.
    auto params = files.openPrivateRecords(R::kFile, R::kLength);
    // A zero-length file counts as new and is filled; one byte or more stops the run.
    if (params->fileSize() > 0) {
      files.closeAll();
      return "TEMPLU.KLV already holds the parameters: nothing changed";
    }
    // Starts blank, so fields not set below hold spaces.
    Record r(R::kLength, ' ');
    r.set(R::batchReportFlags, "0000");
    r.setSingle(R::taxRate, 0, 0.0f);
    r.setI16(R::printLimit, 0, 0);
    r.set(R::companyName, s.companyName);
    r.set(R::systemPassword, s.systemPassword);
    // Capacities reach at most 100000, which a single holds exactly.
    r.setSingle(R::waiterCapacity, 0, static_cast<float>(s.waiterCapacity));
    r.setSingle(R::waiterCount, 0, 0.0f);
    r.setSingle(R::pluCapacity, 0, static_cast<float>(s.pluCapacity));
    r.setSingle(R::pluCount, 0, 0.0f);
    params->write(1, r);
    for (auto [file, length] : {std::pair{DayTotalsRecord::kFile, DayTotalsRecord::kLength},
                                {WaiterCardRecord::kFile, WaiterCardRecord::kLength},
                                {PluStatsRecord::kFile, PluStatsRecord::kLength},
                                {HourStatsRecord::kFile, HourStatsRecord::kLength},
                                {HourDayRecord::kFile, HourDayRecord::kLength}})
      files.openRecords(file, length);  // created empty when missing, else left as it is
    files.closeAll();
  } catch (const DosError& e) {
    files.closeAll();
    return std::string("cannot prepare ") + dir.string() + ": " + e.what();
  }
  return {};
}

}  // namespace klv
