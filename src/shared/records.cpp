/*
 * Converts the parameters record to a Parameters struct and back. The struct keeps the whole
 * record in raw beside the decoded fields, and parametersRecord writes the fields over a copy of
 * it, so a changed field wins over raw. Both file functions use record 1.
 */
#include "shared/records.h"

#include "platform/files.h"

namespace klv {

namespace P = ParametersRecord;

// Flags count from 1; a number outside the table gives a blank instead of reading past the string.
char Parameters::optionFlag(int n) const {
  return n >= 1 && static_cast<std::size_t>(n) <= optionFlags.size() ? optionFlags[n - 1] : ' ';
}

bool Parameters::batchReport(int n) const {
  return n >= 1 && static_cast<std::size_t>(n) <= batchReportFlags.size() && batchReportFlags[n - 1] == '1';
}

Parameters parametersFrom(const Record& r) {
  Parameters p;
  p.raw = r;
  // A record of another length is cut or filled with zero bytes first, so every field below lies
  // inside it.
  if (p.raw.size() != P::kLength) p.raw.bytes().resize(P::kLength, 0);
  const Record& x = p.raw;
  p.batchReportFlags = x.get(P::batchReportFlags);
  p.optionFlags = x.get(P::optionFlags);
  p.taxRate = x.single(P::taxRate);
  p.classTable = x.get(P::classTable);
  p.printLimit = x.i16(P::printLimit);
  p.companyName = x.get(P::companyName);
  p.waiterCapacity = x.single(P::waiterCapacity);
  p.waiterCount = x.single(P::waiterCount);
  p.pluCapacity = x.single(P::pluCapacity);
  p.pluCount = x.single(P::pluCount);
  p.archiveDirectory = x.get(P::archiveDirectory);
  return p;
}

Record parametersRecord(const Parameters& p) {
  // Starting from raw carries over any bytes that the fields below do not cover.
  Record r = p.raw;
  if (r.size() != P::kLength) r.bytes().resize(P::kLength, ' ');
  r.set(P::batchReportFlags, p.batchReportFlags);
  r.set(P::optionFlags, p.optionFlags);
  r.setSingle(P::taxRate, 0, p.taxRate);
  r.set(P::classTable, p.classTable);
  r.setI16(P::printLimit, 0, p.printLimit);
  r.set(P::companyName, p.companyName);
  r.setSingle(P::waiterCapacity, 0, p.waiterCapacity);
  r.setSingle(P::waiterCount, 0, p.waiterCount);
  r.setSingle(P::pluCapacity, 0, p.pluCapacity);
  r.setSingle(P::pluCount, 0, p.pluCount);
  r.set(P::archiveDirectory, p.archiveDirectory);
  return r;
}

Parameters readParameters(RecordFile& f) { return parametersFrom(f.read(1)); }

void writeParameters(RecordFile& f, const Parameters& p) { f.write(1, parametersRecord(p)); }

}  // namespace klv
