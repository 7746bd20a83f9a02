#include "reports/engine/flows/lookups.h"

#include "platform/basic.h"
#include "platform/files.h"
#include "platform/video.h"
#include "shared/frame.h"
#include "shared/search.h"
#include "statsdb/posfiles.h"
#include "statsdb/records.h"

namespace klv {

namespace {

void showName(ReportProgram& p) {
  ShowAt(p.screen(), 8, 47, p.report.selection.name);
}

// LookUpCategoryName and LookUpSubCategoryName: the short name of the first
// ASC-B line whose code is of the level and begins with the chosen code. A
// missing ASC-B is the handler's error 53.
bool lookUpAscB(ReportProgram& p, bool (*isOfLevel)(std::string_view), std::size_t length) {
  Selection& sel = p.report.selection;
  sel.name = std::string(8, ' ');
  bool found = false;
  auto in = p.ctx.files.openLines(PluExportRecord::kFile);
  PluExportEntry e;
  while (in->isOpen() && readPluExportRecord(*in, e)) {
    if (isOfLevel(e.code) && e.code.compare(0, length, sel.code) == 0 && sel.code.size() == length) {
      sel.name = e.shortName;
      found = true;
      break;
    }
  }
  in->close();
  if (found) showName(p);
  return found;
}
bool categoryName(ReportProgram& p) { return lookUpAscB(p, IsCategoryCode, 2); }
bool subCategoryName(ReportProgram& p) { return lookUpAscB(p, IsSubCategoryCode, 3); }

// FindPluRecord: the first PLU record in use with the code as typed (a
// shorter code matches none).
bool pluRecord(ReportProgram& p) {
  Selection& sel = p.report.selection;
  RecordSearchFields search;
  search.searchCode = sel.code;
  search.recordCount = RecordsToWalk(p.parameters.recordCount, *p.extraFile);
  FindPluRecord(*p.extraFile, search);
  if (search.foundRecord == 0) return false;
  sel.first = sel.last = static_cast<int>(search.foundRecord);
  sel.name = search.foundShortName;
  showName(p);
  return true;
}

// A super-category that ASC-B does not name cannot be chosen.
bool superCategoryName(ReportProgram& p) {
  Selection& sel = p.report.selection;
  const std::string& name = p.report.superCategoryNames[static_cast<std::size_t>(sel.first - 1)];
  if (name.find_first_not_of(' ') == std::string::npos) return false;
  sel.name = name;
  ShowAt(p.screen(), 8, 47, name);
  return true;
}

}  // namespace

bool LookUpSelection(ReportProgram& p) {
  switch (p.axis.lookup) {
    case EntityLookup::None: return true;
    case EntityLookup::CategoryName: return categoryName(p);
    case EntityLookup::SubCategoryName: return subCategoryName(p);
    case EntityLookup::PluRecord: return pluRecord(p);
    case EntityLookup::SuperCategoryName: return superCategoryName(p);
  }
  return true;
}

}  // namespace klv
