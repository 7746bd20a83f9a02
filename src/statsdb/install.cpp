#include "statsdb/install.h"

#include <fstream>

#include "platform/record.h"
#include "shared/records.h"
#include "statsdb/records.h"

namespace klv {

std::string checkInstallSettings(const InstallSettings& s) {
  if (s.companyName.empty() || s.companyName.size() > 40) return "the company name takes 1 to 40 characters";
  if (s.systemPassword.empty() || s.systemPassword.size() > 5) return "the system password takes 1 to 5 characters";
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
  auto params = dir / R::kFile;
  if (std::filesystem::exists(params, ec) && std::filesystem::file_size(params, ec) > 0)
    return "TEMPLU.KLV already holds the parameters: nothing changed";
  Record r(R::kLength, ' ');
  r.set(R::batchReportFlags, "0000");
  r.setSingle(R::taxRate, 0, 0.0f);
  r.setI16(R::printLimit, 0, 0);
  r.set(R::companyName, s.companyName);
  r.set(R::systemPassword, s.systemPassword);
  r.setSingle(R::waiterCapacity, 0, static_cast<float>(s.waiterCapacity));
  r.setSingle(R::waiterCount, 0, 0.0f);
  r.setSingle(R::pluCapacity, 0, static_cast<float>(s.pluCapacity));
  r.setSingle(R::pluCount, 0, 0.0f);
  {
    std::ofstream o(params, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    if (!o) return "cannot write " + params.string();
  }
  std::filesystem::permissions(params, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read, ec);
  for (const char* f : {DayTotalsRecord::kFile, WaiterCardRecord::kFile, PluStatsRecord::kFile,
                        HourStatsRecord::kFile, HourDayRecord::kFile}) {
    if (std::filesystem::exists(dir / f, ec)) continue;
    std::ofstream o(dir / f, std::ios::binary);
    if (!o) return "cannot create " + (dir / f).string();
  }
  return {};
}

}  // namespace klv
