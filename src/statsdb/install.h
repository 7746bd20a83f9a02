#pragma once
// The preparation of a data directory before the first run: record 1 of
// TEMPLU.KLV with the company name, the system password, the capacities and
// settings the parameters editor accepts as they stand, the workday record
// ARCKLV.KLV, the access-password file with every option free, and the five
// statistics files, empty.
#include <filesystem>
#include <string>

namespace klv {

struct InstallSettings {
  std::string companyName;     // code page 437, up to 40 characters
  std::string systemPassword;  // 1 to 5 characters
  long waiterCapacity = 0, pluCapacity = 0;
  std::string date;  // the installation date yymmdd; empty: the computer's date
};

// The data directory's mode and that of every file in it, whatever the umask:
// the files hold the system and option passwords and the sales.
inline constexpr unsigned kDataDirectoryMode = 0750;
inline constexpr unsigned kDataFileMode = 0640;

// The settings of a fresh parameters record that the installation does not
// ask: no report after the day close, every PLU in the rankings, prices
// without VAT at 0 %, every super-category food.
inline constexpr const char* kInstalledBatchReports = "0000";
inline constexpr const char* kInstalledOptionFlags = " 0 0";  // VAT included "0", PLU filter "0"
inline constexpr const char* kInstalledClassTable = "AAAAAAAA";

// An error text, or empty when the settings can be written.
std::string checkInstallSettings(const InstallSettings& s);
// Makes the directory (kDataDirectoryMode), writes TEMPLU.KLV record 1 (the
// settings above, counts 0, everything else blank), the workday record of the
// company and the date and PSWACC.KLV's 1000 free records, and creates the
// statistics files that are missing, each kDataFileMode. An existing
// parameters record is never replaced: the result is then an error text and
// nothing is changed.
std::string InstallDataDirectory(const std::filesystem::path& dir, const InstallSettings& s);

}  // namespace klv
