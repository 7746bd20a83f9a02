/*
 * Turns a company name and a date into workday fields, and those into record 1 of the workday
 * file. WorkdayOf gathers the fields, WorkdayRecordImage lays them over the old record, and
 * WriteWorkdayRecord does the reading and writing.
 */
#include "shared/workdaywrite.h"

#include <cstdio>

#include "platform/text.h"
#include "shared/dates.h"
#include "shared/records.h"

namespace klv {

CutName CutCompanyName(std::string_view name) {
  const std::string name40 = padRight(name, 40);
  for (int p = 40; p >= 1; --p) {
    // p counts from 1, so it is also the length: "KLV SA" padded to 40 stops at p = 6.
    if (name40[static_cast<std::size_t>(p - 1)] != ' ') return {name40.substr(0, static_cast<std::size_t>(p)), p};
  }
  return {name40, 1};
}

std::string ComputerDateYYMMDD(const Clock& clock) {
  const DateTime t = clock.now();
  char buf[16];
  // The added 100 keeps a negative remainder out of the two digits.
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", ((t.year % 100) + 100) % 100, t.month % 100, t.day % 100);
  return buf;
}

void SetWorkingDate(WorkdayFields& wd, const std::string& yymmdd) {
  DateFields date;
  date.dateText = yymmdd;
  GetMonthAbbrev(date);
  // "240315" gives day "15" and year "24"; substr throws if the text is shorter than four
  // characters.
  wd.workDay = yymmdd.substr(4, 2);
  wd.workMonthName = date.monthText;
  wd.workYear = yymmdd.substr(0, 2);
  wd.workDate = yymmdd.substr(0, 6);
}

WorkdayFields WorkdayOf(std::string_view companyName40, const std::string& yymmdd) {
  WorkdayFields wd;
  const CutName name = CutCompanyName(companyName40);
  wd.companyName = name.text;
  wd.companyNameLength = name.length;
  SetWorkingDate(wd, yymmdd);
  return wd;
}

Record WorkdayRecordImage(const Record& previous, const WorkdayFields& wd) {
  namespace W = WorkdayRecord;
  Record r = previous;
  // A shorter previous record is filled up with zeros before the fields are set.
  r.bytes().resize(W::kLength, 0);
  // Only the name's own characters: the rest of the 40 keeps what the record held.
  const std::string name = wd.companyName.substr(0, W::companyName.width);
  r.setStr(W::companyName.offset, static_cast<std::uint32_t>(name.size()), name);
  r.setI16(W::companyNameLength, 0, static_cast<std::int16_t>(wd.companyNameLength));
  r.set(W::workDay, wd.workDay);
  r.set(W::workMonthName, wd.workMonthName);
  r.set(W::workYear, wd.workYear);
  r.set(W::workDate, wd.workDate);
  r.set(W::reserved, " ");
  r.set(W::filler, "");
  return r;
}

void WriteWorkdayRecord(Files& files, const WorkdayFields& wd) {
  auto file = files.openRecords(WorkdayRecord::kFile, WorkdayRecord::kLength);
  // Read before writing, because the image keeps old bytes after a short name.
  const Record previous = file->read(1);
  file->write(1, WorkdayRecordImage(previous, wd));
  file->close();
}

}  // namespace klv
