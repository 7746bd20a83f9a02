#pragma once
// The annual-analysis main flow: entry screen and prompts, the export file's
// heading, the year over the 372 day slots, the summary rows, the work index
// with one export line per row, the annual lines, the key help and the browse.
#include "reports/engine/model/program.h"

namespace klv {

// The main flow of the interactive reports (RunTotalAnalysis without an
// entity, RunLocationAnalysis with the location prompt). Returns only when the
// user leaves the first prompt; otherwise it ends the program from the browse.
void RunAnnualAnalysis(ReportProgram& p);

// Its steps, for the flows of other reports and for tests.
// The base screen with the report's title and subtitle.
void DrawReportHeader(ReportProgram& p);
// The report's start: page 1, the default export name and the report's title
// by the VAT flag.
void StartReportFields(ReportProgram& p);
// The entity's box: its caption, the axis's code field on row 8 and the
// export name's field with ".CSV" on row 12.
void DrawEntityBoxes(ReportProgram& p);
void DrawEntryScreen(ReportProgram& p);
// The prompts; false when the user left the first one (Esc or Up).
bool RunEntryPrompts(ReportProgram& p);
// Grid frame, column heading and the wait message on row 24.
void DrawBuildScreen(ReportProgram& p);
// Export file, year, summary rows, work index and annual lines.
void BuildAnnualAnalysis(ReportProgram& p);
// The export file's heading: its first lines (the date, `title`, the company
// name and the report's title) and its last ("Dia" and the months).
void WriteExportTitleLines(ReportProgram& p, const char* title);
void WriteExportMonthsLine(ReportProgram& p);
// Key help and browse; closes all files and ends the program.
[[noreturn]] void EnterBrowse(ReportProgram& p);
// What every interactive flow does once its prompts are answered: the build
// screen, the analysis and the browse.
[[noreturn]] void BuildAndBrowse(ReportProgram& p);

// Where the chosen code goes into the export name (from 1), for the axes
// that put it from a position on.
int ExportCodePosition(const ReportProgram& p);

}  // namespace klv
