#include "statsdb/posfiles.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/basic.h"
#include "platform/text.h"

namespace klv {

namespace {
// A column of plain digits: blanks, an optional sign, 1 to 15 digits with at
// most one point, blanks. Its value is the digits as a whole number divided by
// a power of ten, both exact in a double, so the one rounding of the division
// gives what VAL gives. nullopt for anything else (VAL reads it).
std::optional<double> plainNumber(const std::uint8_t* p, std::size_t n) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const std::uint8_t* const end = p + n;
  // The leading blanks, eight at a time where the column is that wide (the
  // columns are right-aligned: most of a short number's places are blanks).
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t eight;
      std::memcpy(&eight, p, 8);
      const std::uint64_t other = eight ^ 0x2020202020202020ull;  // 0 bytes where blanks
      if (other != 0) {
        p += std::countr_zero(other) / 8;
        break;
      }
      p += 8;
    }
  }
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t digits = 0;
  int count = 0, point = -1;  // point: the digits before the point
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned>(*p) - '0';
    if (d < 10) {
      digits = digits * 10 + d;
      ++count;
    } else if (*p == '.' && point < 0) {
      point = count;
    } else {
      break;
    }
  }
  while (p < end && *p == ' ') ++p;
  if (p != end || count == 0 || count > 15) return std::nullopt;
  double v = static_cast<double>(digits);
  if (point >= 0 && count > point) v /= kTens[count - point];
  return negative ? -v : v;
}
}  // namespace

double columnValue(const Record& line, const Field& column) {
  // A column reaching past the end of the line is not read directly; it goes through get and VAL.
  if (column.end() <= line.size())
    if (auto v = plainNumber(line.data() + column.offset, column.width)) return *v;
  return val(line.get(column));
}

char lineTypeOf(const Record& line) { return static_cast<char>(line.byte(PosLine::lineType.offset)); }

int lineLocation(const Record& line) {
  char c = static_cast<char>(line.byte(CheckHeaderRecord::location.offset));
  return c >= '1' && c <= '9' ? c - '0' : 1;
}

namespace {
bool digitIn(char c, char lo, char hi) { return c >= lo && c <= hi; }
bool isDigit(char c) { return digitIn(c, '0', '9'); }
}  // namespace

// "35" and "35A" pass; "351" does not, and neither does "30".
bool IsCategoryCode(std::string_view c) {
  return c.size() >= 2 && digitIn(c[0], '1', '8') && digitIn(c[1], '1', '9') && (c.size() < 3 || !isDigit(c[2]));
}

// "351" passes and "3512" does not. "350" is neither kind of code, since its third character is a
// digit but not 1-9.
bool IsSubCategoryCode(std::string_view c) {
  return c.size() >= 3 && digitIn(c[0], '1', '8') && digitIn(c[1], '1', '9') && digitIn(c[2], '1', '9') &&
         (c.size() < 4 || !isDigit(c[3]));
}

int superCategoryOf(std::string_view pluCode) {
  char c = pluCode.empty() ? ' ' : pluCode[0];
  return c >= '1' && c <= '8' ? c - '0' : 1;
}

long lineHour(const Record& line) {
  // Rounded to a whole number before the zero test, halves going to the even side by default: "08"
  // gives 8, while "00", blanks and ".5" give 0 and so 24.
  long h = std::lround(std::nearbyint(columnValue(line, PosLine::hour)));
  return h == 0 ? 24 : h;
}

namespace {
// Opens a POS file for reading; false (and the file closed) when it is missing.
std::shared_ptr<LineInput> openOptional(Files& files, int& fileMissing, const char* name) {
  fileMissing = 0;
  auto in = files.openLines(name);
  if (fileMissing || !in->isOpen()) {
    fileMissing = 1;
    in->close();
    return nullptr;
  }
  return in;
}
}  // namespace

namespace {
// Visits the employee records of POS-B in order until visit returns true.
template <class Visit>
bool scanEmployees(Files& files, int& fileMissing, Visit&& visit) {
  // Opening as records creates a missing file, so an input open tests for it first; otherwise a
  // lookup could leave an empty POS-B behind.
  auto probe = openOptional(files, fileMissing, PosEmployeeRecord::kFile);
  if (!probe) return false;
  probe->close();
  auto f = files.openRecords(PosEmployeeRecord::kFile, PosEmployeeRecord::kLength);
  long n = f->recordCount();
  // A tail shorter than 512 bytes is counted as one more record, so that it is examined too if its
  // number is odd.
  if (f->fileSize() % PosEmployeeRecord::kLength != 0) ++n;
  for (long r = 1; r <= n; r += 2) {
    Record rec = f->read(r);
    if (val(rec.get(PosEmployeeRecord::recordType)) == PosEmployeeRecord::kEmployee && visit(rec)) break;
  }
  f->close();
  return true;
}
}  // namespace

std::string LookUpWaiterName(Files& files, int& fileMissing, std::string_view waiterNumber) {
  std::string answer(24, ' ');
  scanEmployees(files, fileMissing, [&](const Record& rec) {
    // Compares characters, not values: "7" does not find "0007".
    if (rec.get(PosEmployeeRecord::employeeNumber) != waiterNumber) return false;
    answer = rec.get(PosEmployeeRecord::name);
    return true;
  });
  return answer;
}

PluNames LookUpPluName(Files& files, int& fileMissing, std::string_view pluCode) {
  PluNames answer{std::string(24, ' '), std::string(8, ' ')};
  auto in = openOptional(files, fileMissing, PluExportRecord::kFile);
  if (!in) return answer;
  PluExportEntry e;
  while (readPluExportRecord(*in, e)) {
    if (e.code == pluCode) {
      answer = {e.name, e.shortName};
      break;
    }
  }
  in->close();
  return answer;
}

std::string PosNameIndex::waiterName(std::string_view waiterNumber) {
  if (!waitersLoaded_) {
    // Set before the scan, so a missing file is tried once and later questions get blanks without
    // opening it again.
    waitersLoaded_ = true;
    scanEmployees(files_, fileMissing_, [&](const Record& rec) {
      // try_emplace keeps the first entry of a repeated number, as LookUpWaiterName does;
      // returning false lets the scan reach the last record.
      waiters_.try_emplace(rec.get(PosEmployeeRecord::employeeNumber), rec.get(PosEmployeeRecord::name));
      return false;
    });
  }
  auto it = waiters_.find(std::string(waiterNumber));
  return it == waiters_.end() ? std::string(24, ' ') : it->second;
}

// Loads all the codes on the first call, the first of any duplicates winning as in LookUpPluName.
// The returned names are a copy, independent of the map.
PluNames PosNameIndex::pluName(std::string_view pluCode) {
  if (!plusLoaded_) {
    plusLoaded_ = true;
    if (auto in = openOptional(files_, fileMissing_, PluExportRecord::kFile)) {
      PluExportEntry e;
      while (readPluExportRecord(*in, e)) plus_.try_emplace(e.code, PluNames{e.name, e.shortName});
      in->close();
    }
  }
  auto it = plus_.find(std::string(pluCode));
  return it == plus_.end() ? PluNames{std::string(24, ' '), std::string(8, ' ')} : it->second;
}

}  // namespace klv
