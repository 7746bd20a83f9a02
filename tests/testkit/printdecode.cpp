/*
 * Turns printer bytes into UTF-8 lines in a single pass. Printable bytes gather in run and are
 * converted into line before a marker or line end is handled, so markers keep their place.
 * Whatever follows the last CR LF becomes the tail.
 */
#include "testkit/printdecode.h"

#include <cstdio>

#include "platform/text.h"

namespace klv::test {

std::string DecodedPrint::text() const {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s + tail;
}

DecodedPrint decodePrint(std::string_view bytes) {
  DecodedPrint d;
  std::string line, run;  // run: printable bytes not yet converted
  auto flushRun = [&] {
    line += toUtf8(run);
    run.clear();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      flushRun();
      d.lines.push_back(line);
      line.clear();
      ++i;
    } else if (c == 27 && i + 2 < bytes.size() && bytes[i + 1] == '!') {
      flushRun();
      const int n = static_cast<unsigned char>(bytes[i + 2]);
      d.modes.push_back(n);
      line += "{!" + std::to_string(n) + "}";
      i += 2;
    } else if (c == '\f') {
      flushRun();
      ++d.formFeeds;
      line += "{FF}";
    } else if (c < 32 || c == 127 || c == '{') {
      // A printed brace becomes {x7B}, so it can't pass for a marker. A lone CR or a cut-off ESC !
      // also lands here.
      flushRun();
      char buf[8];
      std::snprintf(buf, sizeof buf, "{x%02X}", c);
      line += buf;
    } else {
      run += static_cast<char>(c);
    }
  }
  flushRun();
  d.tail = line;
  return d;
}

}  // namespace klv::test
