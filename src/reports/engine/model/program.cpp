/*
 * Sizes the report's arrays to its layout and opens the record files it reads, leaving the handles
 * in the shared ReportProgram. The parameters record is read once, and spec.start decides both the
 * extra file and which values are copied from the record.
 */
#include "reports/engine/model/program.h"

#include "shared/records.h"
#include "statsdb/records.h"

namespace klv {

void ClearReportArrays(ReportProgram& p) { p.arrays.clear(layoutRows(p.spec.layout)); }

void OpenReportFiles(ReportProgram& p) {
  Files& files = p.ctx.files;
  // A report only reads them: a missing one reads as empty and is not created.
  auto read = [&](const char* name, std::size_t length) {
    return files.openRecordsToRead(name, length, RecordAccess::ReadOnlyMissingEmpty);
  };
  p.totalsFile = read(DayTotalsRecord::kFile, DayTotalsRecord::kLength);
  p.parametersFile = read(ParametersRecord::kFile, ParametersRecord::kLength);
  // A family outside these three leaves extraFile as it was, null in a new ReportProgram.
  if (p.spec.start.family == StartFamily::Waiter)
    p.extraFile = read(WaiterCardRecord::kFile, WaiterCardRecord::kLength);
  else if (p.spec.start.family == StartFamily::Plu)
    p.extraFile = read(PluStatsRecord::kFile, PluStatsRecord::kLength);
  else if (p.spec.start.family == StartFamily::Hours)
    p.extraFile = read(HourStatsRecord::kFile, HourStatsRecord::kLength);
  const Parameters params = readParameters(*p.parametersFile);
  // Fields that the chosen case does not name keep their defaults, such as a tax rate of 0.
  switch (p.spec.start.parameters) {
    // Only the count is particular to this case; the flag and the rate come from the case below.
    case ParameterUse::GrossNetTaxAndWaiterCount: p.parameters.recordCount = params.waiterCount; [[fallthrough]];
    case ParameterUse::GrossNetAndTax:
      p.parameters.grossNetFlag = std::string(1, params.optionFlag(ParametersRecord::kGrossNetFlag));
      p.parameters.taxRate = params.taxRate;
      break;
    case ParameterUse::GrossNetTaxAndPluCount:
      p.parameters.recordCount = params.pluCount;
      p.parameters.grossNetFlag = std::string(1, params.optionFlag(ParametersRecord::kGrossNetFlag));
      p.parameters.taxRate = params.taxRate;
      break;
    case ParameterUse::TaxOnly: p.parameters.taxRate = params.taxRate; break;
    case ParameterUse::Nothing: break;
  }
}

}  // namespace klv
