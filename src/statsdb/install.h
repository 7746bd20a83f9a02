#pragma once
// The preparation of a data directory before the first run: record 1 of
// TEMPLU.KLV with the company name, the system password and the capacities,
// and the five statistics files, empty.
#include <filesystem>
#include <string>

namespace klv {

struct InstallSettings {
  std::string companyName;     // code page 437, up to 40 characters
  std::string systemPassword;  // 1 to 5 characters
  long waiterCapacity = 0, pluCapacity = 0;
};

// An error text, or empty when the settings can be written.
std::string checkInstallSettings(const InstallSettings& s);
// Writes TEMPLU.KLV record 1 (counts 0, flags "0", everything else blank) and
// creates the statistics files that are missing. An existing parameters
// record is never replaced: the result is then an error text.
std::string InstallDataDirectory(const std::filesystem::path& dir, const InstallSettings& s);

}  // namespace klv
