#pragma once
// Printer bytes as readable text for tests: one string per printed line (CR LF
// ends a line), code page 437 shown as UTF-8, ESC ! n as "{!n}", a form feed
// as "{FF}", any other control byte as "{xNN}". Nothing is lost: two byte
// streams decode alike only when they are alike.
#include <string>
#include <string_view>
#include <vector>

namespace klv::test {

struct DecodedPrint {
  std::vector<std::string> lines;  // the lines ended by CR LF
  std::string tail;                // bytes after the last CR LF
  int formFeeds = 0;
  std::vector<int> modes;          // every ESC ! n, in order
  // The lines joined by "\n" (each ended by one), then the tail.
  std::string text() const;
};

DecodedPrint decodePrint(std::string_view bytes);

}  // namespace klv::test
