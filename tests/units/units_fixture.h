#pragma once
// Day totals of units, counts and amounts by field, a report run through its
// main flow with the views as the start-up makes them, and the expected export
// file and printed lines of a report built from the hand-worked cells.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/report_fixture.h"
#include "platform/text.h"
#include "reports/engine/views/views.h"
#include "shared/workdayread.h"

namespace klv::test {

using DayFieldsBuilder = DayTotalsBuilder;

// The main flow over day totals.
inline int runReport(TestBench& bench, const char* program, const DayFieldsBuilder& days,
                     const std::vector<Key>& keys) {
  return runReportOver(bench, program, days, keys);
}

// The summary rows of the 35-row reports, as their export files name them.
inline const std::vector<const char*> kRows35 = {"TOTAL", "DIAS/VENTA", "PROMED/DIA", "%VAR/MES"};

// A screen or printed text without its trailing blanks.
inline std::string trimmed(std::string s) { return trimRight(s); }

// Cells of a report by (row, month), as the export file writes them; every
// other cell is "0".
using Cells = std::map<std::pair<int, int>, std::string>;

// The export file of a 35- or 34-row report: heading, rows and annual lines.
inline std::string expectedExport(const char* title, const char* location, const std::vector<const char*>& summary,
                                  const Cells& cells, const std::vector<std::pair<const char*, std::string>>& annual) {
  std::string out = "\"FECHA: 15-Mar-2026\"\r\n\"ANALISIS ANUAL\"\r\n\"REST TEST\"\r\n\"" + std::string(title) + "\"\r\n";
  if (location) out += "\"LOC\",\"" + std::string(location) + "\"\r\n";
  out += "\"Dia\",\"Ene\",\"Feb\",\"Mar\",\"Abr\",\"May\",\"Jun\",\"Jul\",\"Ago\",\"Sep\",\"Oct\",\"Nov\",\"Dic\"\r\n";
  const int rows = 31 + static_cast<int>(summary.size());
  for (int r = 1; r <= rows; ++r) {
    const std::string label = r <= 31 ? std::string(r < 10 ? "  " : " ") + std::to_string(r)
                                      : std::string(summary[static_cast<std::size_t>(r - 32)]);
    out += "\"" + label + "\"";
    for (int m = 1; m <= 12; ++m) {
      auto it = cells.find({r, m});
      out += "," + (it == cells.end() ? std::string("0") : it->second);
    }
    out += "\r\n";
  }
  out += "\"ANUAL\"";
  for (int i = 0; i < 12; ++i) out += ",\"\"";
  out += "\r\n";
  for (const auto& [label, value] : annual) {
    out += "\"" + std::string(label) + "\",\"\"," + value;
    for (int i = 0; i < 10; ++i) out += ",\"\"";
    out += "\r\n";
  }
  return out;
}

// The printed lines, ESC ! n commands taken out.
inline std::vector<std::string> printedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 27 && i + 2 < bytes.size() && bytes[i + 1] == '!') {
      i += 2;
    } else if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A printed line from texts placed at columns from 1; trailing blanks dropped
// from both sides of a comparison by the caller.
inline std::string placed(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [c, text] : items) {
    if (line.size() < static_cast<std::size_t>(c - 1)) line.resize(static_cast<std::size_t>(c - 1), ' ');
    line += text;
  }
  return line;
}

}  // namespace klv::test
