#pragma once
// How an entity's ranking table is shown and printed: the columns of a
// browse row and of a printed position line, group by group, as tables.
#include <initializer_list>
#include <string>
#include <vector>

#include "reports/rankings/catalog.h"
#include "reports/rankings/records.h"
#include "shared/using.h"

namespace klv {

// One item of a row: which part of the entry, where, and its picture.
struct RankingCell {
  enum Part { Code, CheckCode, ShortName, Name, Units, Amount, Days } part;
  int column;
  const char* picture = "";  // Units, Amount, Days; Amount without one: the printout's amount rule
  int width = 0;             // Name: the first characters shown
};

// The cells of one list's group in a row. Where the list has no entry at the
// position, `blankWidth` blanks are put at `column` (0: nothing).
struct RankingGroup {
  int column;
  int blankWidth;
  int foreground;  // on light grey (browse only)
  std::vector<RankingCell> cells;
};

struct RankingRowForm {
  int positionColumn;
  const char* positionPicture;
  int positionWidth;  // with its trailing blanks (browse)
  RankingGroup groups[3];
  // Printout: a group is printed when the entry's units are not 0 (else by
  // the list's count).
  bool byUnits;
};

const RankingRowForm& browseRowForm(RankedEntity e);
const RankingRowForm& printRowForm(RankedEntity e);

// The picture of an entry amount on paper: "##########" above 9,999,999, else "##,###,###".
const char* printedAmountPicture(double amount);

// The same picture parsed once a process.
const UsingPicture& printedAmountUsing(double amount);

// The columns a cell may take: up to the next cell of the row (past the last
// group's last cell, up to `rowEnd`, the first column after the row).
int rankingCellRoom(const RankingRowForm& f, int group, std::size_t cell, int rowEnd);
// The columns of the position: up to the first group.
inline int positionRoom(const RankingRowForm& f) { return f.groups[0].column - f.positionColumn; }

// A number through its picture within `room` columns; one that does not fit
// prints asterisks across its picture (nothing is pushed onto the next field
// or the next line).
template <class T>
void appendRankingNumber(std::string& out, const UsingPicture& picture, T value, int room) {
  if (!picture.appendWithin(out, value, static_cast<std::size_t>(room < 0 ? 0 : room)))
    out.append(picture.text().size(), '*');
}
template <class T>
void appendRankingNumber(std::string& out, const char* picture, T value, int room) {
  appendRankingNumber(out, UsingPicture(picture), value, room);
}
template <class T>
std::string rankingNumber(const char* picture, T value, int room) {
  std::string out;
  appendRankingNumber(out, picture, value, room);
  return out;
}

// A cell's picture parsed once (an Amount without its own takes the amount
// rule's, by the entry's amount).
struct RankingCellPicture {
  explicit RankingCellPicture(const RankingCell& c) : own(c.picture) {}
  UsingPicture own;
};

// The text of one cell of an entry, within its room (appended to out).
void appendRankingCellText(std::string& out, const RankingCell& c, const RankingCellPicture& picture,
                           const RankingEntryView& e, int room);
inline std::string rankingCellText(const RankingCell& c, const RankingEntryView& e, int room) {
  std::string out;
  appendRankingCellText(out, c, RankingCellPicture(c), e, room);
  return out;
}

}  // namespace klv
