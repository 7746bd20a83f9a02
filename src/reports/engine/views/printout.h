#pragma once
// The printed annual analysis (F1): one 66-line page of continuous paper, the
// 8 heading lines, the day lines, the summary rows, the year block under
// "ANUAL" and empty lines to the end of the page; no form feed. The form comes
// from the report's specification; the printout reads only the work index,
// the workday fields, the report's title, entity and page number,
// grossNetFlag and, in the averages form, monthAmount and monthCount.
#include <string>

#include "platform/printer.h"
#include "reports/engine/model/program.h"

namespace klv {

inline constexpr int kPrintoutPageLines = 66;
inline constexpr int kPrintoutHeadingLines = 8;

// A body line's print mode, before or after its text: ESC ! n, nothing when
// n is below 0.
void PrintBodyMode(Printer& pr, int n);

// The first lines of every annual printout's heading: the rule, "FECHA:" and
// "HOJA:", the title in double width, the company name centred, and
// "SISTEMA KALVO" (the line is left open for the caller's entity and title).
void PrintHeadingTop(ReportProgram& p, const std::string& title);
// The end of every annual printout's heading: a condensed blank, the box of
// "DIA" and the twelve months, another condensed blank.
void PrintHeadingBox(Printer& pr);

// PrintAnnualAnalysis: prints the page; printer errors go to the installed
// handler, which retries the failed statement.
void PrintAnnualAnalysis(ReportProgram& p);

}  // namespace klv
