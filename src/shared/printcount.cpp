/*
 * Keeps the line and page counts of a printout in a PrintoutState that BeginPrintout resets and
 * CountPrintLine advances before each line.
 */
#include "shared/printcount.h"

#include "platform/printer.h"

namespace klv {

PrintoutRestart printoutRestartOf(std::string_view program) {
  for (std::string_view p : {"CMNKLV", "VP3KLV", "VP3KLVA", "VP3KLVB", "VM7KLV", "VM7KLVX"})
    if (program == p) return PrintoutRestart::NewCount;
  return PrintoutRestart::PageNumberOnly;
}

void BeginPrintout(PrintoutState& s, PrintoutRestart how) {
  s.pageNumber = 0;
  if (how == PrintoutRestart::NewCount) {
    s.printStarted = 0;
    s.printoutPages = 0;
  }
}

// The call that begins a page sets the count to 1, calls 2 to 50 only raise it, and call 51 feeds
// the paper and runs the header again.
void CountPrintLine(Printer& printer, PrintoutState& s, const std::function<void()>& pageHeader) {
  if (s.printStarted == 0) {
    s.printStarted = 1;
  } else if (s.printLineCount < kLinesPerPage) {
    ++s.printLineCount;
    return;
  } else {
    printer.printLine("\f");
  }
  ++s.pageNumber;
  ++s.printoutPages;
  if (pageHeader) pageHeader();
  s.printLineCount = 1;
}

void PrintPageFill(Printer& printer, int pageFillLines) {
  for (int i = 1; i <= pageFillLines; ++i) printer.printLine();
}

}  // namespace klv
