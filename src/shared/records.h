#pragma once
// The records that the shared library reads and the neighbouring programs
// write: the workday record, the access-password record and the parameters
// record. Positions are as the file formats give them (from 1).
#include "platform/record.h"

namespace klv {

// ARCKLV.KLV record 1, written by the start program at every start.
namespace WorkdayRecord {
inline constexpr std::size_t kLength = 256;
inline constexpr const char* kFile = "ARCKLV.KLV";
inline constexpr Field companyName = text(1, 40);
inline constexpr Field companyNameLength = int16At(41);
inline constexpr Field workDay = text(43, 2);
inline constexpr Field workMonthName = text(45, 3);
inline constexpr Field workYear = text(48, 2);
inline constexpr Field workDate = text(50, 6);  // yymmdd
inline constexpr Field reserved = text(56, 1);
inline constexpr Field filler = text(57, 200);
}  // namespace WorkdayRecord

// PSWACC.KLV record n = menu option n (1-1000).
namespace AccessPasswordRecord {
inline constexpr std::size_t kLength = 49;
inline constexpr const char* kFile = "PSWACC.KLV";
inline constexpr Field status = byteAt(1);
inline constexpr Field menuPath = text(2, 7);
inline constexpr Field description = text(9, 30);
inline constexpr Field password = text(39, 5);  // five blanks = no password
inline constexpr Field programName = text(44, 6);
}  // namespace AccessPasswordRecord

// TEMPLU.KLV record 1: the parameters of the installation.
namespace ParametersRecord {
inline constexpr std::size_t kLength = 512;
inline constexpr const char* kFile = "TEMPLU.KLV";
inline constexpr Field batchReportFlags = text(1, 100);  // 1-4: VT1KLVX VM7KLVX VP3KLVA VP3KLVB
inline constexpr Field optionFlags = text(101, 20);      // 2: gross/net, 4: PLU amount filter
inline constexpr Field taxRate = singleAt(121);          // percent
inline constexpr Field classTable = text(125, 8);        // "A" food / "B" drinks per super-category
inline constexpr Field printLimit = int16At(133);        // 0 = all
inline constexpr Field companyName = text(135, 40);
inline constexpr Field systemPassword = text(175, 5);
inline constexpr Field reserved1 = text(180, 10);
inline constexpr Field waiterCapacity = singleAt(190);
inline constexpr Field waiterCount = singleAt(194);
inline constexpr Field pluCapacity = singleAt(198);
inline constexpr Field pluCount = singleAt(202);
inline constexpr Field reserved2 = text(206, 5);
inline constexpr Field archiveDirectory = text(211, 302);  // 1-6, blank = "ORDERS"
// The older builds read bytes 206-512 as one field they do not use.
inline constexpr Field olderTail = text(206, 307);
// Characters of the flag fields (from 1).
inline constexpr int kGrossNetFlag = 2;
inline constexpr int kPluAmountFilter = 4;
}  // namespace ParametersRecord

}  // namespace klv

namespace klv {

class RecordFile;

// The parameters record with typed fields. The raw record is kept so that a
// rewrite puts back every byte the program did not change.
struct Parameters {
  Record raw = Record(ParametersRecord::kLength, ' ');
  std::string batchReportFlags;  // 100
  std::string optionFlags;       // 20
  float taxRate = 0;
  std::string classTable;  // 8
  std::int16_t printLimit = 0;
  std::string companyName;  // 40
  float waiterCapacity = 0;
  float waiterCount = 0;
  float pluCapacity = 0;
  float pluCount = 0;
  std::string archiveDirectory;  // 302

  // Character n (from 1) of optionFlags; blank when the field is shorter.
  char optionFlag(int n) const;
  bool grossMode() const { return optionFlag(ParametersRecord::kGrossNetFlag) == '1'; }
  bool pluAmountFilter() const { return optionFlag(ParametersRecord::kPluAmountFilter) == '1'; }
  // Character n (1-4) of batchReportFlags is "1".
  bool batchReport(int n) const;
};

// Typed fields from a record, and back over the kept raw record.
Parameters parametersFrom(const Record& r);
Record parametersRecord(const Parameters& p);
// Record 1 of an open TEMPLU.KLV.
Parameters readParameters(RecordFile& f);
void writeParameters(RecordFile& f, const Parameters& p);

}  // namespace klv
