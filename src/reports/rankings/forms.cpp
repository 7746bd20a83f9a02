/*
 * Lays out the ranking rows as four constant tables, for PLUs and waiters on screen and on paper,
 * and turns one cell of an entry into text. The printout picks a form by entity, parses each
 * cell's picture once, then asks for the cell's room and appends its text to a string. Moving to
 * the cell's column is left to the caller; columns count from 1.
 */
#include "reports/rankings/forms.h"

#include "platform/text.h"
#include "shared/using.h"

namespace klv {
namespace {

using C = RankingCell;

// The widths tile the row: position 3 + 7 = 10, then 10 + 20 = 30, 30 + 25 = 55, and 55 + 24 = 79,
// just past the last "###" at 76. Moving a group means changing the blank width before it too.
const RankingRowForm kPluBrowse{
    .positionColumn = 3,
    .positionPicture = "####",
    .positionWidth = 7,
    .groups = {{10, 20, 15, {{C::Code, 10}, {C::Units, 16, "####"}, {C::Amount, 21, "#####"}}},
               {30, 25, 0, {{C::Code, 30}, {C::Units, 36, "#####"}, {C::Amount, 42, "######"}, {C::Days, 49, "##"}}},
               {55, 24, 15,
                {{C::Code, 55}, {C::Units, 61, "######"}, {C::Amount, 68, "#######"}, {C::Days, 76, "###"}}}},
    .byUnits = true};

const RankingRowForm kWaiterBrowse{
    .positionColumn = 3,
    .positionPicture = "###",
    .positionWidth = 4,
    .groups = {{7, 21, 15, {{C::Code, 7}, {C::CheckCode, 12}, {C::ShortName, 14}, {C::Amount, 22, "#####"}}},
               {28, 25, 0,
                {{C::Code, 28}, {C::CheckCode, 33}, {C::ShortName, 35}, {C::Amount, 43, "######"}, {C::Days, 50, "##"}}},
               {53, 26, 15,
                {{C::Code, 53},
                 {C::CheckCode, 58},
                 {C::ShortName, 60},
                 {C::Amount, 68, "#######"},
                 {C::Days, 76, "###"}}}},
    .byUnits = false};

// Fields touch without a gap: a name at 13 of width 18 ends where the units start, at 31, and
// "####" ends where the amount starts, at 35. A wider picture or name needs every later column
// moved.
const RankingRowForm kPluPrint{
    .positionColumn = 2,
    .positionPicture = "####",
    .positionWidth = 0,
    .groups = {{7, 0, 0, {{C::Code, 7}, {C::Name, 13, "", 18}, {C::Units, 31, "####"}, {C::Amount, 35}}},
               {46, 0, 0,
                {{C::Code, 46}, {C::Name, 52, "", 18}, {C::Units, 70, "#####"}, {C::Amount, 75}, {C::Days, 86, "##"}}},
               {89, 0, 0,
                {{C::Code, 89},
                 {C::Name, 95, "", 18},
                 {C::Units, 113, "######"},
                 {C::Amount, 119},
                 {C::Days, 130, "###"}}}},
    .byUnits = true};

// With byUnits false, a waiter with an amount but 0 units still prints, as long as the position is
// within the list's count.
const RankingRowForm kWaiterPrint{
    .positionColumn = 3,
    .positionPicture = "###",
    .positionWidth = 0,
    .groups = {{7, 40, 0,
                {{C::Code, 7}, {C::CheckCode, 12}, {C::Name, 14, "", 15}, {C::Units, 29, "#######"}, {C::Amount, 36}}},
               {47, 42, 0,
                {{C::Code, 47},
                 {C::CheckCode, 52},
                 {C::Name, 54, "", 15},
                 {C::Units, 69, "#######"},
                 {C::Amount, 76},
                 {C::Days, 87, "##"}}},
               {90, 0, 0,
                {{C::Code, 90},
                 {C::CheckCode, 95},
                 {C::Name, 97, "", 15},
                 {C::Units, 112, "#######"},
                 {C::Amount, 119},
                 {C::Days, 130, "###"}}}},
    .byUnits = false};

}  // namespace

const RankingRowForm& browseRowForm(RankedEntity e) { return e == RankedEntity::Plu ? kPluBrowse : kWaiterBrowse; }
const RankingRowForm& printRowForm(RankedEntity e) { return e == RankedEntity::Plu ? kPluPrint : kWaiterPrint; }

const char* printedAmountPicture(double amount) { return printedAmountUsing(amount).text().data(); }

// For PLUs on paper, the first group's units get 35 - 31 = 4 columns and its amount, the group's
// last cell, 46 - 35 = 11. Only the last cell of group 2 uses rowEnd.
int rankingCellRoom(const RankingRowForm& f, int group, std::size_t cell, int rowEnd) {
  const RankingGroup& g = f.groups[group];
  if (cell + 1 < g.cells.size()) return g.cells[cell + 1].column - g.cells[cell].column;
  return (group < 2 ? f.groups[group + 1].column : rowEnd) - g.cells[cell].column;
}

// Both pictures are ten characters wide, so the choice never shifts a column: 9,999,999 is still
// grouped, 10,000,000 prints without commas.
const UsingPicture& printedAmountUsing(double amount) {
  static const UsingPicture large("##########"), grouped("##,###,###");
  return amount > 9999999 ? large : grouped;
}

// `picture` must be built from the same cell `c`. Only the numbers heed `room`; codes and short
// names go out uncut.
void appendRankingCellText(std::string& out, const RankingCell& c, const RankingCellPicture& picture,
                           const RankingEntryView& e, int room) {
  switch (c.part) {
    case C::Code: out += e.code; return;
    case C::CheckCode: out += e.checkCode; return;
    case C::ShortName: out += e.shortName; return;
    case C::Name: {
      // The first characters of the name, blank-padded to the cell's width.
      const auto width = static_cast<std::size_t>(c.width);
      // The cut keeps `shown` within `width`, so the unsigned subtraction below cannot wrap: 5
      // characters in 18 get 13 blanks.
      const std::string_view shown = e.name.substr(0, width);
      out += shown;
      out.append(width - shown.size(), ' ');
      return;
    }
    case C::Units: appendRankingNumber(out, picture.own, e.units, room); return;
    // An empty picture, as in the print forms, selects the amount rule for each entry; the browse
    // forms bring their own.
    case C::Amount:
      appendRankingNumber(out, *c.picture ? picture.own : printedAmountUsing(e.amount), e.amount, room);
      return;
    case C::Days: appendRankingNumber(out, picture.own, e.saleDays, room); return;
  }
}

}  // namespace klv
