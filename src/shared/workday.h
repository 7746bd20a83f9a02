#pragma once
// The working date and company of the day, read from the workday record
// (ARCKLV.KLV record 1) at a program's start and shown in the screen header.
#include <string>

namespace klv {

struct WorkdayFields {
  std::string companyName;    // cut to companyNameLength
  int companyNameLength = 0;
  std::string workDay;        // "dd"
  std::string workMonthName;  // "Ene" to "Dic"
  std::string workYear;       // two digits as read; four once widened
  std::string workYearShort;  // the two digits, kept when workYear is widened
  std::string workDate;       // yymmdd
};

// "FECHA: " and the working date as dd-Mmm-yyyy (the year as it stands), the
// first item of the printouts' and export files' headings.
std::string WorkDateHeading(const WorkdayFields& wd);

// Widens a two-digit workYear to four ("20" below "80", else "19") and keeps
// the two digits in workYearShort; a year already widened is left alone.
void WidenWorkYear(WorkdayFields& wd);

}  // namespace klv
