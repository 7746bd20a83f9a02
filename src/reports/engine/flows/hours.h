#pragma once
// The hour reports: a range of hours (or one hour) of VTAHOR.KLV, asked on
// the entry screen of the hour reports, then the annual analysis of the
// report's measure over those hour records. Hour 24 is typed as 24 and shown
// and kept as "00"; it is record 24 and comes after hour 23.
#include <string>

#include "reports/engine/model/program.h"

namespace klv {

// An hour as typed (up to two digits): its number 1 to 24, or 0 when it is no
// hour (empty, 0, above 24).
int HourNumber(const std::string& typed);
// How hour h (1 to 24) is shown: "01" to "23", "00" for 24.
std::string HourText(int hour);

// The export name with the first hour as its characters 3 and 4; a name too
// short to hold them is the program's default name first.
std::string HourExportName(const std::string& name, const std::string& defaultName, const std::string& hourFrom);

// The entry screen: the hour box, the hour fields (two for a range) and the
// name field.
void DrawHourEntryScreen(ReportProgram& p, bool range);
// The first-hour, last-hour and export-name prompts; false when the user left
// the first one (Esc or Up).
bool RunHourPrompts(ReportProgram& p);
// The one hour prompt and the export-name prompt (a name left or refused goes
// back to the hour); false when the user left the hour prompt.
bool RunOneHourPrompts(ReportProgram& p);

// RunHourRangeAnalysis: the main flow of the hour reports. Returns only when
// the user leaves the first prompt; otherwise it ends the program from the
// browse.
void RunHourRangeAnalysis(ReportProgram& p);
// RunHourAnalysis: the same over one hour (the hour cancellation reports).
void RunHourAnalysis(ReportProgram& p);

}  // namespace klv
