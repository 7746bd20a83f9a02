#pragma once
// Line counter with page break of the list printouts (rankings, option list),
// and the page fill that ends a sheet of the annual printouts.
#include <functional>
#include <string_view>

namespace klv {

class Printer;

struct PrintoutState {
  int printLineCount = 0;  // lines counted on the current page, 1 to 50
  int pageNumber = 0;      // printed in the page header; 0 before a printout
  int printoutPages = 0;   // pages begun
  int printStarted = 0;    // 1 once the first page has begun
};

inline constexpr int kLinesPerPage = 50;

// How a program starts a printout: every printing program sets pageNumber to
// 0; the option list and the rankings also start the page count again, so a
// second printout of a run begins with its header on page 1 (no form feed
// before its first page).
enum class PrintoutRestart { PageNumberOnly, NewCount };
PrintoutRestart printoutRestartOf(std::string_view program);
void BeginPrintout(PrintoutState& s, PrintoutRestart how);

// Counts one line before it is printed; at a page break sends a form feed
// (except before the first page) and runs the program's page header.
void CountPrintLine(Printer& printer, PrintoutState& s, const std::function<void()>& pageHeader);

// Prints pageFillLines empty lines (none when below 1).
void PrintPageFill(Printer& printer, int pageFillLines);

}  // namespace klv
