#pragma once
// Entity axes: what a report is taken over. One row per axis holds the prompt
// (caption, width, field kind, help line, accepted codes, pick list), the name
// lookup, how the code goes into the export name and the export heading, the
// mark on the header line, and the cells or records of the statistics file
// that the chosen entity adds. The flow reads the row of the report's axis and
// keeps what the user chose in one Selection.
#include <string>

#include "reports/engine/model/daysource.h"
#include "shared/fieldprompt.h"
#include "shared/picklist.h"

namespace klv {

// The axes. The older builds' axes: the super-category over the PLU records
// (F8 picks a PLU and takes its first character) and the category 1 to 8 of
// the totals file. Hours: a range of hour records of VTAHOR.KLV, asked by the
// hour reports' own prompts. The waiter axis has its own dialogue (flows/waiters.h):
// one card, or every card of a group.
enum class Axis {
  Totals, Location, SuperCategory, Category, SubCategory, Plu, OlderSuperCategory, OlderCategory, Hours, Waiter
};

// How the chosen code goes into the export name: as its third character (a
// shorter name takes the default name's characters first), only into a name
// of three characters or more, or from the axis's position on (CodeAt: a
// shorter code replaces as many characters as it has, within the name's
// length; a name that does not reach the position is rebuilt from the
// program's default first).
enum class ExportMark { None, ThirdCharacter, ThirdCharacterOfLongName, CodeAt };

// The export file's entity line after the report title.
// WaiterOrGroup: the code and name of a chosen card, else "GRUPO " and the group.
enum class EntityLine {
  None, LocationCode /* LOC and the code */, CodeAndName, HourRange /* HORA: 07 a 10 */, WaiterOrGroup
};

// What the user chose on the report's axis.
struct Selection {
  std::string code;     // as typed (code page 437)
  int first = 0, last = 0;  // the code as a number, or the range; the PLU's or waiter's record (0: a group)
  std::string name;     // from the axis's lookup
  std::string lastCode;  // a range's last code as shown
  std::string group;    // the waiter group typed, two digits
};

// How an axis names the chosen code and shows the name (flows/lookups.h): the
// short name of a category or sub-category in ASC-B, the PLU record in use
// with the code, or the super-category's name in the names panel.
enum class EntityLookup { None, CategoryName, SubCategoryName, PluRecord, SuperCategoryName };

struct EntityAxis {
  Axis axis = Axis::Totals;
  // The prompt in the box beside the export name; no prompt when width is 0.
  const char* caption = "";
  int width = 0;
  FieldKind fieldKind = FieldKind::Digits;
  bool range = false;   // a range of codes (from, to) in place of one code
  const char* help = "";  // UTF-8
  bool (*accepts)(const std::string& code) = nullptr;
  // The code is tested before it is taken: a code that `accepts` refuses
  // restarts the field from the code kept, not from the refused text.
  bool testedBeforeTaken = false;
  int fieldColumn = 43;  // the code field on row 8; its box one column to the left
  // F8: the pick list and its hand-over file (none: F8 ends the edit like
  // Enter), the help line's "F8" shown again blinking at this column, and
  // whether only the picked code's first character is taken.
  const HandOverFile* pick = nullptr;
  int pickMarkColumn = 0;
  bool pickFirstCharacter = false;
  const char* panelCaption = "C Nombre  ";  // names panel
  // The names panel (views/namespanel.h) drawn beside the prompt with the entry screen.
  bool namesPanel = false;
  // Names the selection and shows the name; false: the code names nothing
  // ("No existe...").
  EntityLookup lookup = EntityLookup::None;
  ExportMark exportMark = ExportMark::None;
  int exportMarkAt = 3;  // CodeAt: the first character the code replaces
  EntityLine exportLine = EntityLine::None;
  const char* mark = "";  // before the code on the header line (2, 18); empty: nothing shown there
  // The cells or records that the selection adds (recordCount: the records
  // of the entity file in use).
  DayCells (*cells)(const Selection& selection, long recordCount) = nullptr;

  bool prompted() const { return width > 0; }
};

const EntityAxis& entityAxis(Axis axis);

// The hours chosen: "HORA: " + the first hour + " a " + the last one, or +
// the one hour (export line and printout).
std::string HourRangeText(const Selection& s);

// A waiter group as the reports compare it: two digits, "07".
std::string WaiterGroupText(int group);

}  // namespace klv
