#pragma once
// Writing of the workday record ARCKLV.KLV (company name and working date):
// by the start program at every start, and once at installation so that a
// fresh data directory carries its company and a date before the first start.
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/record.h"
#include "shared/workday.h"

namespace klv {

// The company name of the parameters record cut at its last non-blank
// character; all blanks: the 40 blanks, length 1.
struct CutName {
  std::string text;
  int length = 1;
};
CutName CutCompanyName(std::string_view companyName40);

// The computer's date as yymmdd.
std::string ComputerDateYYMMDD(const Clock& clock);

// The date's fields of the workday from a valid working date yymmdd.
void SetWorkingDate(WorkdayFields& wd, const std::string& yymmdd);
// The workday fields of a company name (the parameters record's 40
// characters) and a valid working date yymmdd.
WorkdayFields WorkdayOf(std::string_view companyName40, const std::string& yymmdd);

// Record 1 of ARCKLV.KLV from the workday fields, over the record's previous
// contents (`previous`, 256 bytes): the name's own characters, its length, the
// date's parts, a blank reserved position and 200 blanks.
Record WorkdayRecordImage(const Record& previous, const WorkdayFields& wd);
void WriteWorkdayRecord(Files& files, const WorkdayFields& wd);

}  // namespace klv
