#include "statsdb/posfiles.h"

#include <cmath>

#include "platform/basic.h"
#include "platform/text.h"

namespace klv {

double columnValue(const Record& line, const Field& column) { return val(line.get(column)); }

char lineTypeOf(const Record& line) { return static_cast<char>(line.byte(PosLine::lineType.offset)); }

int lineLocation(const Record& line) {
  char c = static_cast<char>(line.byte(CheckHeaderRecord::location.offset));
  return c >= '1' && c <= '9' ? c - '0' : 1;
}

int superCategoryOf(std::string_view pluCode) {
  char c = pluCode.empty() ? ' ' : pluCode[0];
  return c >= '1' && c <= '8' ? c - '0' : 1;
}

long lineHour(const Record& line) {
  long h = std::lround(std::nearbyint(columnValue(line, PosLine::hour)));
  return h == 0 ? 24 : h;
}

namespace {
// Characters from..from+n-1 (from 1) of an item, as MID$ gives them.
std::string mid(const std::string& s, std::size_t from, std::size_t n) {
  return from - 1 < s.size() ? s.substr(from - 1, n) : std::string();
}

// Opens a POS file for reading; false (and the file closed) when it is missing.
std::shared_ptr<TextInput> openOptional(Files& files, int& fileMissing, const char* name) {
  fileMissing = 0;
  auto in = files.openInput(name);
  if (fileMissing || !in->isOpen()) {
    fileMissing = 1;
    in->close();
    return nullptr;
  }
  return in;
}
}  // namespace

namespace {
// Reads up to the 28 items of one record into entry; the number of items read.
int readPluExportItems(TextInput& in, PluExportEntry& entry) {
  std::string item;
  entry = {};
  int items = 0;
  while (items < PluExportRecord::kItems && in.readItem(item)) {
    ++items;
    if (items == PluExportRecord::kCodeItem) entry.code = mid(item, 2, 5);
    if (items == PluExportRecord::kNameItem) entry.name = mid(item, 2, 24);
    if (items == PluExportRecord::kShortNameItem) entry.shortName = mid(item, 2, 8);
  }
  entry.name = padRight(entry.name, 24);
  entry.shortName = padRight(entry.shortName, 8);
  return items;
}
}  // namespace

bool readPluExportRecord(TextInput& in, PluExportEntry& entry) { return readPluExportItems(in, entry) > 0; }

bool parsePluExportLine(std::string_view line, PluExportEntry& entry) {
  for (unsigned char c : line)
    if ((c < 32 && c != '\t') || c == 127) return false;
  TextInput one({}, {}, std::string(line));
  std::string more;
  return readPluExportItems(one, entry) == PluExportRecord::kItems && !one.readItem(more);
}

namespace {
// Visits the employee records of POS-B in order until visit returns true.
template <class Visit>
bool scanEmployees(Files& files, int& fileMissing, Visit&& visit) {
  auto probe = openOptional(files, fileMissing, PosEmployeeRecord::kFile);
  if (!probe) return false;
  probe->close();
  auto f = files.openRecords(PosEmployeeRecord::kFile, PosEmployeeRecord::kLength);
  long n = f->recordCount();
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
    waitersLoaded_ = true;
    scanEmployees(files_, fileMissing_, [&](const Record& rec) {
      waiters_.try_emplace(rec.get(PosEmployeeRecord::employeeNumber), rec.get(PosEmployeeRecord::name));
      return false;
    });
  }
  auto it = waiters_.find(std::string(waiterNumber));
  return it == waiters_.end() ? std::string(24, ' ') : it->second;
}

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
