#pragma once
// The files of the point-of-sale system, read only: the day file ORDER1.QUE
// (128-byte lines), the master file POS-B (512-byte records) and the PLU
// export ASC-B (comma-separated text). Columns are positions from 1 within a
// line; numeric columns are read with the VAL rules (no number = 0).
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/files.h"
#include "platform/record.h"
#include "statsdb/pluexport.h"

namespace klv {

// ORDER1.QUE: record 1 the header, records 2 on the day's lines.
namespace PosDayFile {
inline constexpr std::size_t kLength = 128;
inline constexpr const char* kFile = "ORDER1.QUE";
inline constexpr long kFirstLine = 2;
}  // namespace PosDayFile

// Columns every line carries. lineType: '0' check header, '1' item line,
// '2'-'9' ignored, anything else ends the day's lines.
namespace PosLine {
inline constexpr Field hour = text(5, 2);  // numeric; 0 = hour 24
inline constexpr Field lineType = text(9, 1);
inline constexpr char kCheckHeader = '0';
inline constexpr char kItemLine = '1';
}  // namespace PosLine

// Record 1. Dates are mmddyy, times hhmmss.
namespace PosHeaderRecord {
inline constexpr Field saleDate = text(10, 6);
inline constexpr Field creationTime = text(31, 6);
inline constexpr Field creationDate = text(41, 6);
inline constexpr Field closingDate = text(115, 6);
inline constexpr Field closingTime = text(121, 6);
}  // namespace PosHeaderRecord

// lineType '0': one per check.
namespace CheckHeaderRecord {
inline constexpr Field hour = PosLine::hour;
inline constexpr Field lineType = PosLine::lineType;
inline constexpr Field saleDate = text(10, 6);  // mmddyy
inline constexpr Field notes = text(27, 1);     // numeric
inline constexpr Field customers = text(28, 2); // numeric; 0 counts as 1
inline constexpr Field waiterShortName = text(30, 6);
inline constexpr Field checkCode = text(43, 1);
inline constexpr Field checkValue = text(46, 8);  // numeric; 0 = the check counts for nothing
inline constexpr Field taxAmount = text(54, 8);   // numeric
inline constexpr Field waiterNumber = text(91, 4);
inline constexpr Field location = text(111, 1);  // '1'-'9'; anything else counts as 1
}  // namespace CheckHeaderRecord

// lineType '1': one per item sold or voided.
namespace ItemLineRecord {
inline constexpr Field hour = PosLine::hour;
inline constexpr Field lineType = PosLine::lineType;
inline constexpr Field shortNameMark = text(29, 1);  // '1': itemText is the PLU's short name
inline constexpr Field voidMark = text(30, 1);       // 'V' or 'v': voided
inline constexpr Field pluCode = text(31, 5);
inline constexpr Field itemText = text(37, 8);
inline constexpr Field quantity = text(61, 8);  // numeric
inline constexpr Field amount = text(70, 8);    // numeric, currency units
inline constexpr Field waiterNumber = text(91, 4);
inline constexpr Field location = text(111, 1);
}  // namespace ItemLineRecord

// POS-B: only the odd-numbered records are examined.
namespace PosEmployeeRecord {
inline constexpr std::size_t kLength = 512;
inline constexpr const char* kFile = "POS-B";
inline constexpr Field recordType = text(1, 2);  // numeric; 19 = an employee
inline constexpr double kEmployee = 19;
inline constexpr Field employeeNumber = text(3, 4);
inline constexpr Field name = text(23, 24);
inline constexpr Field shortName = text(47, 8);
}  // namespace PosEmployeeRecord

// VAL of a numeric column.
double columnValue(const Record& line, const Field& column);
// Column 9 of a line.
char lineTypeOf(const Record& line);

// Location of a line: column 111 as '1'-'9'; anything else is 1.
int lineLocation(const Record& line);
// Super-category of a PLU code: its first character '1'-'8'; anything else is 1.
int superCategoryOf(std::string_view pluCode);
// Hour of a line as a record number: the value of columns 5-6, 0 taken as 24.
long lineHour(const Record& line);

// The code rules of ASC-B: a category is a code whose first character is 1-8,
// second 1-9 and third not a digit; a sub-category has 1-8, 1-9, 1-9 and a
// fourth character that is not a digit.
bool IsCategoryCode(std::string_view code);
bool IsSubCategoryCode(std::string_view code);

// The name lookups. Each opens its file, reads from the top and closes it. A
// missing file (fileMissing set by the missing-file form of the error handler,
// or the file left unopened) gives blank answers. fileMissing is cleared first.
// LookUpWaiterName: the name (24) of the first odd-numbered POS-B record of
// type 19 whose employeeNumber equals the waiter number, else 24 blanks.
std::string LookUpWaiterName(Files& files, int& fileMissing, std::string_view waiterNumber);
struct PluNames {
  std::string name;       // 24
  std::string shortName;  // 8
};
// LookUpPluName: the names of the first ASC-B record whose code equals the PLU
// code, else blanks.
PluNames LookUpPluName(Files& files, int& fileMissing, std::string_view pluCode);

// The same answers as the lookups, with each file read once on its first use
// and kept (for a run in which POS-B and ASC-B do not change).
class PosNameIndex {
 public:
  PosNameIndex(Files& files, int& fileMissing) : files_(files), fileMissing_(fileMissing) {}
  std::string waiterName(std::string_view waiterNumber);
  PluNames pluName(std::string_view pluCode);
  // The files are to be read again at the next lookup.
  void forget() {
    waitersLoaded_ = plusLoaded_ = false;
    waiters_.clear();
    plus_.clear();
  }

 private:
  Files& files_;
  int& fileMissing_;
  bool waitersLoaded_ = false, plusLoaded_ = false;
  std::unordered_map<std::string, std::string> waiters_;
  std::unordered_map<std::string, PluNames> plus_;
};

}  // namespace klv
