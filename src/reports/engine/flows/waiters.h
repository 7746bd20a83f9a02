#pragma once
// The waiter reports' main flow: the waiter-number prompt (F8 the waiter pick
// list, F1 the group prompt where the report has groups), the export-name
// prompt with the report's legends and its restart rules, then the engine's
// build over the card chosen or every card of the group, and the browse.
#include "reports/engine/model/program.h"

namespace klv {

// RunWaiterAnalysis: returns only when the user leaves the number prompt;
// otherwise it ends the program from the browse.
void RunWaiterAnalysis(ReportProgram& p);

// The header fields blank (number, export name, short name) and no card chosen.
void ClearWaiterHeader(ReportProgram& p);

// A typed or picked waiter number as it is looked up: blanks dropped, zeros
// in front up to four digits ("12" -> "0012").
std::string WaiterNumber(const std::string& typed);

// Characters `from` onward of the export name replaced by `code`; a name too
// short for them, or one beginning with a blank, is the default name first.
void MarkExportName(std::string& name, const std::string& defaultName, std::size_t from, const std::string& code);

}  // namespace klv
