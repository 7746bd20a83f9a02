#pragma once
// The export file for the spreadsheet: comma-separated items, texts between
// double quotes, numbers bare in plain decimal, lines ended by CR LF, code page
// 437. The file is written to a temporary name and renamed into place when the
// program ends, so a run that fails leaves the previous file whole.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace klv {

// A number in plain decimal notation (no exponent, no blanks), with the
// shortest digits that give the value back (a double takes up to 17, as many
// as it needs to read back as itself); a single takes at most 7, and a whole
// single of more than seven digits is written whole.
std::string exportNumber(double v);
std::string exportNumber(float v);

// The same items appended to a line being built (a long export written in
// blocks): a text between double quotes, a number as exportNumber(double).
void appendExportText(std::string& line, std::string_view cp437);
void appendExportNumber(std::string& line, double v);

// One item of an export line.
struct ExportItem {
  std::string text;  // the item as written
  static ExportItem str(std::string_view cp437);
  static ExportItem num(double v) { return {exportNumber(v)}; }
  static ExportItem numSingle(float v) { return {exportNumber(v)}; }
};

class ExportFile {
 public:
  // Creates the file (replacing one of that name when the program ends well).
  void create(Files& files, std::string_view dosName);
  void line(const std::vector<ExportItem>& items);
  // Several lines in one write (a long export written in blocks).
  void lines(const std::vector<std::vector<ExportItem>>& rows);
  // Lines already laid out, each ended by CR LF.
  void write(std::string_view lines);
  // Puts the file in place now (before a step that may end the program).
  void close();
  bool isOpen() const { return out_ && out_->isOpen(); }

 private:
  std::shared_ptr<TextOutput> out_;
};

}  // namespace klv
