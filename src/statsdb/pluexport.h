#pragma once
// ASC-B, the PLU export of the point-of-sale system: a text file of one record
// a line, 28 comma-separated items read as INPUT # reads them. Items 2, 3 and
// 4 begin with one character that is not part of their value. Every reader of
// the file takes it through readPluExportRecord: a line that is not one
// record (another number of items, or control bytes in it) is passed over and
// never runs into the lines after it.
#include <string>
#include <string_view>

#include "platform/lineinput.h"

namespace klv {

namespace PluExportRecord {
inline constexpr const char* kFile = "ASC-B";
inline constexpr int kItems = 28;
inline constexpr int kCodeItem = 2, kNameItem = 3, kShortNameItem = 4;
}  // namespace PluExportRecord

// One record: code = characters 2-6 of item 2 (as read, 0 to 5 characters),
// name = characters 2-25 of item 3 and shortName = characters 2-9 of item 4,
// blank-padded to 24 and 8.
struct PluExportEntry {
  std::string code, name, shortName;
};

// One line as one record; false when the line is not one.
bool parsePluExportLine(std::string_view line, PluExportEntry& entry);
// The next record of the file, passing over the lines that are not one; false
// at the end of the file.
bool readPluExportRecord(LineInput& in, PluExportEntry& entry);
// The value of a record's code as VAL gives it.
double pluExportCodeValue(std::string_view code);

}  // namespace klv
