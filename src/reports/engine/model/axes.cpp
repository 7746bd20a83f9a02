/*
 * Holds the table that describes each report axis and the functions that turn a user's selection
 * into the cells or records to be added up. A flow fetches its row through entityAxis, prompts and
 * looks up names by the row's settings, and fills a Selection. The row's `cells` function then
 * converts that Selection into a DayCells, either as a location or super-category range, a list of
 * record numbers, or a test applied to records. The selection must therefore be complete before
 * `cells` is called.
 */
#include "reports/engine/model/axes.h"

#include "platform/basic.h"
#include "shared/search.h"
#include "statsdb/records.h"

namespace klv {

namespace {

template <char Low, char High>
bool oneCharacterIn(const std::string& code) {
  // The length is tested first, so an empty code is refused without reading code[0], and "12" is
  // refused although it begins with a valid digit.
  return code.size() == 1 && code[0] >= Low && code[0] <= High;
}

// Nothing is set, so the defaults of DayCells stand and the selection has no influence.
DayCells allCells(const Selection&, long) { return {}; }

DayCells oneLocation(const Selection& sel, long) {
  // One location is a range with equal ends: location 3 gives 3 to 3.
  const int l = sel.first;
  return {.firstLocation = l, .lastLocation = l};
}

DayCells oneSuperCategory(const Selection& sel, long) {
  const int s = sel.first;
  return {.firstSuper = s, .lastSuper = s};
}

// The value decides, not the text, so a code of zeros such as "000" is refused.
bool nonZeroValue(const std::string& code) { return val(code) != 0; }

// The PLU records whose code begins with the chosen code (whatever their
// status), tested as the day reader reads them.
DayCells plusWithPrefix(const Selection& sel, long recordCount, std::size_t length) {
  // The code needs its leading zeros. With length 2, "07" matches a PLU such as "07123", while "7"
  // would not match "71234", because two characters are compared with one.
  const std::string prefix = sel.code.substr(0, length);
  return {.recordTest =
              [prefix, length](const Record& r) {
                // The prefix is captured by value because the test runs after this function has
                // returned.
                return r.get(PluStatsRecord::pluCode).compare(0, length, prefix) == 0;
              },
          .recordCount = recordCount};
}
// The lengths 2, 3 and 1 equal the widths of the matching prompts in kAxes; a change to one needs
// the other.
DayCells categoryPlus(const Selection& sel, long recordCount) { return plusWithPrefix(sel, recordCount, 2); }
DayCells subCategoryPlus(const Selection& sel, long recordCount) { return plusWithPrefix(sel, recordCount, 3); }
DayCells superCategoryPlus(const Selection& sel, long recordCount) { return plusWithPrefix(sel, recordCount, 1); }
// sel.first has to be the record number found by the lookup, not the PLU code itself.
DayCells onePlu(const Selection& sel, long) { return {.records = {sel.first}}; }

// The hour records of the range, in order (hour 24 is record 24).
DayCells hourRecords(const Selection& sel, long) {
  DayCells c;
  // Both ends are included: 7 to 10 lists records 7, 8, 9 and 10. The range must run upward, since
  // with first above last the list stays empty and the result equals that of allCells.
  for (int h = sel.first; h <= sel.last; ++h) c.records.push_back(h);
  return c;
}

// The card chosen, or in group mode every card of records 1 to recordCount
// whose group, as two digits, is the group typed (whatever its status). A
// group outside 0 to 99 (a damaged card) is no group's.
DayCells waiterCards(const Selection& sel, long recordCount) {
  // A chosen card is read directly by its record number; only record 0 leads to the group test
  // over the whole card file.
  if (sel.first != 0) return {.records = {sel.first}};
  return {.recordTest =
              [group = sel.group](const Record& r) {
                const int g = r.i16(WaiterCardRecord::waiterGroup, 0);
                // Both sides are compared as text, so a card with group 7 matches "07", and a
                // selection holding "7" would match no card.
                return g >= 0 && g <= 99 && WaiterGroupText(g) == group;
              },
          .recordCount = recordCount};
}

// Totals must stay first, because entityAxis falls back to row 0. Members left out keep the
// EntityAxis defaults, such as fieldColumn 43 and exportMarkAt 3. In every prompted row the field
// column plus the width is 44, so the fields all end in column 43: the PLU has 39 and 5, the
// category 42 and 2. The CodeAt positions keep a full code within six characters, as with five PLU
// characters from position 1.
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
        .lookup = EntityLookup::CategoryName,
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
        .lookup = EntityLookup::SubCategoryName,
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
        .lookup = EntityLookup::PluRecord,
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
        .namesPanel = true,
        .lookup = EntityLookup::SuperCategoryName,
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
        .namesPanel = true,
        .lookup = EntityLookup::SuperCategoryName,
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
        .namesPanel = true,
        .lookup = EntityLookup::SuperCategoryName,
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
  // The codes are used as shown, not the numbers first and last, so leading zeros survive. An
  // empty lastCode means a single hour: "HORA: 07" instead of "HORA: 07 a 10".
  return "HORA: " + s.code + (s.lastCode.empty() ? "" : " a " + s.lastCode);
}

std::string WaiterGroupText(int group) {
  std::string t = std::to_string(group);
  // Only single digits are padded; 100 would come out as "100", so callers that need two digits
  // check the range first.
  return t.size() == 1 ? "0" + t : t;
}

const EntityAxis& entityAxis(Axis axis) {
  for (const EntityAxis& a : kAxes)
    if (a.axis == axis) return a;
  // Every Axis value has a row at present. One added without a row would end here and be reported
  // as the totals, with no error. The reference returned is to the static table and stays valid.
  return kAxes[0];
}

}  // namespace klv
