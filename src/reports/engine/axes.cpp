/*
 * A table with one row per report axis ties the prompt's texts and input test to the functions
 * that look the entity up and choose the day cells to read. Control passes through a row in that
 * order: accepts judges the typed text, lookup completes the selection with a name and, for a PLU,
 * its record number, and cells turns the selection into limits, record numbers or a record test.
 * The cells functions read what the earlier steps left in p.report.selection and do not check it
 * again, so the selection must be filled before they run.
 */
#include "reports/engine/axes.h"

#include "platform/basic.h"
#include "platform/files.h"
#include "platform/video.h"
#include "reports/engine/namespanel.h"
#include "reports/engine/program.h"
#include "shared/search.h"
#include "statsdb/posfiles.h"
#include "statsdb/records.h"

namespace klv {

namespace {

template <char Low, char High>
bool oneCharacterIn(const std::string& code) {
  // The size is tested first, so code[0] is read only when there is a character. For '1' to '8',
  // "9" fails on its value and "10" on its length.
  return code.size() == 1 && code[0] >= Low && code[0] <= High;
}

DayCells allCells(const ReportProgram&) { return {}; }

DayCells oneLocation(const ReportProgram& p) {
  const int l = p.report.selection.first;
  return {.firstLocation = l, .lastLocation = l};
}

DayCells oneSuperCategory(const ReportProgram& p) {
  const int s = p.report.selection.first;
  return {.firstSuper = s, .lastSuper = s};
}

// Refuses a code that val reads as zero, so a field of zeros does not count as a choice.
bool nonZeroValue(const std::string& code) { return val(code) != 0; }

// The PLU records whose code begins with the chosen code (whatever their
// status), tested as the day reader reads them.
DayCells plusWithPrefix(const ReportProgram& p, std::size_t length) {
  // Code "12345" with length 2 gives the prefix "12". The test below captures it by value because
  // the test is run after this function has returned.
  const std::string prefix = p.report.selection.code.substr(0, length);
  return {.recordTest =
              [prefix, length](const Record& r) {
                // Only the first length characters of the record's code count: for prefix "12",
                // "12900" passes and "13200" does not. A prefix shorter than length does not match
                // a full code, since "12" is compared with "1".
                return r.get(PluStatsRecord::pluCode).compare(0, length, prefix) == 0;
              },
          .recordCount = static_cast<long>(p.parameters.recordCount)};
}
DayCells categoryPlus(const ReportProgram& p) { return plusWithPrefix(p, 2); }
DayCells subCategoryPlus(const ReportProgram& p) { return plusWithPrefix(p, 3); }
DayCells superCategoryPlus(const ReportProgram& p) { return plusWithPrefix(p, 1); }
// Needs the record number that pluRecord stored in selection.first; the typed code is not looked
// at here.
DayCells onePlu(const ReportProgram& p) { return {.records = {p.report.selection.first}}; }

void showName(ReportProgram& p) {
  p.screen().color(15, 7);
  p.screen().printAt(8, 47, p.report.selection.name);
}

// LookUpCategoryName and LookUpSubCategoryName: the short name of the first
// ASC-B line whose code is of the level and begins with the chosen code. A
// missing ASC-B is the handler's error 53.
bool lookUpAscB(ReportProgram& p, bool (*isOfLevel)(std::string_view), std::size_t length) {
  Selection& sel = p.report.selection;
  // Blanked before the search, so a failed lookup leaves eight spaces and not the name of an
  // earlier choice.
  sel.name = std::string(8, ' ');
  bool found = false;
  auto in = p.ctx.files.openInput(PluExportRecord::kFile);
  PluExportEntry e;
  // isOpen is tested before the read, so a file that failed to open ends the loop at once and the
  // lookup reports not found.
  while (in->isOpen() && readPluExportRecord(*in, e)) {
    // With length 2 and "12" typed, a category line whose code starts with "12" matches. The size
    // test matters when a line's code is itself shorter than length, as it could then equal a
    // typed code that is too short.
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
  search.recordCount = static_cast<long>(p.parameters.recordCount);
  FindPluRecord(*p.extraFile, search);
  // Record 0 means no match. Returning here leaves the selection's numbers and name as they were.
  if (search.foundRecord == 0) return false;
  sel.first = sel.last = static_cast<int>(search.foundRecord);
  sel.name = search.foundShortName;
  showName(p);
  return true;
}

// The hour records of the range, in order (hour 24 is record 24).
DayCells hourRecords(const ReportProgram& p) {
  DayCells c;
  // Hours 8 to 10 give records 8, 9 and 10. Both ends are included, and a first hour above the
  // last gives an empty list.
  for (int h = p.report.selection.first; h <= p.report.selection.last; ++h) c.records.push_back(h);
  return c;
}

// The card chosen, or in group mode every card of records 1 to recordCount
// whose group, as two digits, is the group typed (whatever its status). A
// group outside 0 to 99 (a damaged card) is no group's.
DayCells waiterCards(const ReportProgram& p) {
  const Selection& sel = p.report.selection;
  // A nonzero first is the record number of one card; zero means group mode, where sel.group holds
  // the text to match.
  if (sel.first != 0) return {.records = {sel.first}};
  return {.recordTest =
              [group = sel.group](const Record& r) {
                const int g = r.i16(WaiterCardRecord::waiterGroup, 0);
                // Both sides are compared as text: card group 7 becomes "07", which equals a typed
                // "07" but not "7". The range test comes first because -5 would become the two
                // characters "-5" and could equal typed text.
                return g >= 0 && g <= 99 && WaiterGroupText(g) == group;
              },
          .recordCount = static_cast<long>(p.parameters.recordCount)};
}

void namesPanel(ReportProgram& p) {
  LoadNamesPanel(p);
  DrawNamesPanel(p);
}

// A super-category that ASC-B does not name cannot be chosen.
bool superCategoryName(ReportProgram& p) {
  Selection& sel = p.report.selection;
  // Super-categories count from 1 and the names from index 0, so choice 3 reads element 2. first
  // must be at least 1: a 0 would become a huge index after the cast.
  const std::string& name = p.report.superCategoryNames[static_cast<std::size_t>(sel.first - 1)];
  // True for a name of spaces only and for an empty one. The selection's name is not touched in
  // that case.
  if (name.find_first_not_of(' ') == std::string::npos) return false;
  sel.name = name;
  p.screen().color(15, 7);
  p.screen().printAt(8, 47, name);
  return true;
}

// Rows are found by their axis value, so their order is free except for the first: entityAxis
// falls back to it. Members a row leaves out take the defaults of EntityAxis.
const EntityAxis kAxes[] = {
    {.axis = Axis::Totals, .cells = allCells},
    {
        .axis = Axis::Location,
        .caption = "Local",
        .width = 1,
        .help = " Número de localización.  1 a 9.",
        .accepts = oneCharacterIn<'1', '9'>,
        .exportMark = ExportMark::ThirdCharacter,
        .exportLine = EntityLine::LocationCode,
        .mark = "L",
        .cells = oneLocation,
    },
    {
        .axis = Axis::Category,
        .caption = "Categ",
        .width = 2,
        .help = " Número de categoría.  F8=insertar.",
        .accepts = nonZeroValue,
        .testedBeforeTaken = true,
        .fieldColumn = 42,
        .pick = &kCategoryHandOver,
        .pickMarkColumn = 25,
        .lookup = categoryName,
        .exportMark = ExportMark::CodeAt,
        .exportLine = EntityLine::CodeAndName,
        .mark = "Cat",
        .cells = categoryPlus,
    },
    {
        .axis = Axis::SubCategory,
        .caption = "SubC",
        .width = 3,
        .help = " Número de subcategoría.  F8=insertar.",
        .accepts = nonZeroValue,
        .testedBeforeTaken = true,
        .fieldColumn = 41,
        .pick = &kSubCategoryHandOver,
        .pickMarkColumn = 28,
        .lookup = subCategoryName,
        .exportMark = ExportMark::CodeAt,
        .exportLine = EntityLine::CodeAndName,
        .mark = "Sub",
        .cells = subCategoryPlus,
    },
    {
        .axis = Axis::Plu,
        .caption = "Plu",
        .width = 5,
        .help = " Número de PLU.  F8=insertar.",
        .accepts = nonZeroValue,
        .testedBeforeTaken = true,
        .fieldColumn = 39,
        .pick = &kPluHandOver,
        .pickMarkColumn = 19,
        .lookup = pluRecord,
        .exportMark = ExportMark::CodeAt,
        .exportMarkAt = 1,
        .exportLine = EntityLine::CodeAndName,
        .mark = "Plu",
        .cells = onePlu,
    },
    {
        .axis = Axis::OlderSuperCategory,
        .caption = "Superc",
        .width = 1,
        .help = " Número de Supercategoría.  F8=insertar.",
        .accepts = oneCharacterIn<'1', '8'>,
        .testedBeforeTaken = true,
        .pick = &kPluHandOver,
        .pickMarkColumn = 30,
        .pickFirstCharacter = true,
        .panelCaption = "S Nombre  ",
        .panel = namesPanel,
        .lookup = superCategoryName,
        .exportMark = ExportMark::CodeAt,
        .exportMarkAt = 5,
        .exportLine = EntityLine::CodeAndName,
        .cells = superCategoryPlus,
    },
    {
        .axis = Axis::OlderCategory,
        .caption = "Categ",
        .width = 1,
        .help = " Número de categoría.  1 a 8.",
        .accepts = oneCharacterIn<'1', '8'>,
        .testedBeforeTaken = true,
        .panel = namesPanel,
        .lookup = superCategoryName,
        .exportMark = ExportMark::CodeAt,
        .exportLine = EntityLine::CodeAndName,
        .cells = oneSuperCategory,
    },
    {
        .axis = Axis::SuperCategory,
        .caption = "Super",
        .width = 1,
        .help = " Número de supercategoría.  1 a 8.",
        .accepts = oneCharacterIn<'1', '8'>,
        .panel = namesPanel,
        .lookup = superCategoryName,
        .exportMark = ExportMark::ThirdCharacterOfLongName,
        .exportLine = EntityLine::CodeAndName,
        .mark = "Sup",
        .cells = oneSuperCategory,
    },
    {.axis = Axis::Hours, .range = true, .exportLine = EntityLine::HourRange, .cells = hourRecords},
    {
        .axis = Axis::Waiter,
        .caption = "Mro",
        .width = 4,
        .fieldColumn = 40,
        .exportLine = EntityLine::WaiterOrGroup,
        .mark = "M",
        .cells = waiterCards,
    },
};

}  // namespace

std::string HourRangeText(const Selection& s) {
  // From "08" to "12" gives "HORA: 08 a 12"; with no last code the text stops after "08".
  return "HORA: " + s.code + (s.lastCode.empty() ? "" : " a " + s.lastCode);
}

std::string WaiterGroupText(int group) {
  std::string t = std::to_string(group);
  // Pads a single digit only: 7 gives "07", 12 stays "12" and 100 stays three characters long.
  // waiterCards depends on this form when it compares groups.
  return t.size() == 1 ? "0" + t : t;
}

const EntityAxis& entityAxis(Axis axis) {
  for (const EntityAxis& a : kAxes)
    if (a.axis == axis) return a;
  // An axis without a row gets the Totals row, so the caller receives a usable reference in each
  // case. The reference points into the static table and stays valid.
  return kAxes[0];
}

}  // namespace klv
