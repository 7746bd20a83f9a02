/*
 * Shows a window of up to 14 work-index rows and moves a highlight through them by key. RunBrowse
 * holds the loop: a key becomes a BrowseMove, MoveBrowseWindow changes BrowseFields, and
 * ShowAnnualGrid reads the rows from the index again and paints them. cursorRow is worked out
 * during the paint and tested by the next move, so a paint has to follow each move.
 */
#include "reports/engine/views/grid.h"

#include <algorithm>

#include "platform/text.h"
#include "reports/engine/views/summary.h"
#include "shared/frame.h"
#include "shared/using.h"

namespace klv {

void DrawAnnualGridHeader(Screen& s, BrowseFields& b) {
  DrawSunkenBox(s, BoxFields{7, 2, 14, 76});
  s.color(0, 7);
  s.printAt(6, 3, kGridHeading);
  s.locate(23, 2);
  s.print(std::string(78, static_cast<char>(196)));
  // Cleared here so that later paints leave the heading alone until a view asks for it again.
  b.gridHeaderPending = 0;
}

void SetMonthColumnColour(Screen& s, int month) { s.color(month % 2 == 1 ? 0 : 15, 7); }

std::string GridCell(GridForm form, int row, double value) {
  // Six blanks rather than an empty string, so that the cell overwrites what stood there before.
  if (value == 0) return std::string(6, ' ');
  switch (form) {
    case GridForm::Rounded35:
      // A value that is not 0 but becomes 0 in RoundHundredths is left blank too; the rest are
      // shown as in Doubles35.
      if (RoundHundredths(value) == 0) return std::string(6, ' ');
      [[fallthrough]];
    case GridForm::Doubles41:
    case GridForm::Doubles35: {
      // Row 37 is printed whole under Doubles41 but with one decimal under Doubles35.
      const int firstPercentRow = form == GridForm::Doubles41 ? 40 : 35;
      if (row >= firstPercentRow) return FormatUsing("####.#", value);
      if (value > 999999) return " *****";
      return FormatUsing("######", value);
    }
    case GridForm::Averages: return FormatUsing("######", value);
    case GridForm::Singles:
      return row == 35 ? FormatUsing("###.##", static_cast<float>(value))
                       : FormatUsing("######", static_cast<float>(value));
    case GridForm::Integers: return row == 35 ? FormatUsing("###.##", value) : FormatUsing("######", value);
  }
  return std::string(6, ' ');
}

namespace {
void paintRow(Screen& s, const WorkIndexRow& row, int r, int screenRow, GridForm form, bool highlight) {
  if (highlight) s.color(15, 1);
  s.printAt(screenRow, 3, row.rowLabel + " ");
  for (int m = 1; m <= 12; ++m) {
    if (!highlight) SetMonthColumnColour(s, m);
    // Month 1 fills columns 7 to 12 and month 12 columns 73 to 78; the three-character label and
    // its blank take 3 to 6.
    s.printAt(screenRow, 6 * m + 1, GridCell(form, r, row.monthValues[m - 1]));
  }
}
}  // namespace

void ShowAnnualGrid(Screen& s, WorkIndex& index, BrowseFields& b, GridForm form) {
  if (b.gridHeaderPending == 1) DrawAnnualGridHeader(s, b);
  s.color(15, 7);
  for (int r = b.firstGridRow; r <= b.lastGridRow; ++r)
    paintRow(s, index.read(r), r, 8 + (r - b.firstGridRow), form, false);
  // With firstGridRow 15 and cursorScreenRow 10, the highlight is on row 17. That row was already
  // painted plain above and is now painted over.
  b.cursorRow = b.cursorScreenRow - 8 + b.firstGridRow;
  paintRow(s, index.read(b.cursorRow), b.cursorRow, b.cursorScreenRow, form, true);
  s.color(7, 0);
}

void ShowKeyLine(Screen& s, const std::string& rest, std::initializer_list<std::pair<int, const char*>> keys,
                 bool parkCursor) {
  s.color(15, 7);
  s.fill(24, 1, 80);
  if (parkCursor) s.locate(23, 2);
  std::string line = " ";
  line += static_cast<char>(24);
  line += ' ';
  line += static_cast<char>(25);
  line += rest;
  // The text starts in column 2, so rest begins in column 6. The columns in keys must match the
  // places of the names within rest, since each name is printed again over itself in the key
  // colour.
  s.printAt(24, 2, line);
  s.color(16, 15);
  s.printAt(24, 3, std::string(1, static_cast<char>(24)));
  s.printAt(24, 5, std::string(1, static_cast<char>(25)));
  for (const auto& [column, name] : keys) s.printAt(24, column, name);
  if (parkCursor) s.locate(23, 2);
  s.color(7, 0);
}

void ShowBrowseKeyLine(Screen& s) {
  ShowKeyLine(s, " PgDn PgUp=desplazarse  F1=imprimir  F9=anual  F10=anual  END C=cancelar",
              {{7, "PgDn"}, {12, "PgUp"}, {30, "F1"}, {43, "F9"}, {53, "F10"}, {64, "END"}, {68, "C"}}, true);
}

void StartBrowseWindow(BrowseFields& b, int rowCount) {
  b.firstGridRow = 1;
  // The highlight starts on the last row shown: 5 rows put it on screen row 12, 20 rows on screen
  // row 21 with rows 1 to 14 in view.
  b.lastGridRow = std::min(14, rowCount);
  b.cursorScreenRow = rowCount > 14 ? 21 : b.lastGridRow + 7;
}

// Leaves move unset when it returns false, so callers may read it only after true.
bool BrowseMoveOf(const Key& k, BrowseMove& move) {
  if (k.isExt(key::Up)) move = BrowseMove::Up;
  else if (k.isExt(key::Down)) move = BrowseMove::Down;
  else if (k.isExt(key::PgUp)) move = BrowseMove::PgUp;
  else if (k.isExt(key::PgDn)) move = BrowseMove::PgDn;
  else return false;
  return true;
}

void MoveBrowseWindow(BrowseFields& b, int rowCount, BrowseMove move) {
  switch (move) {
    case BrowseMove::Down:
      if (b.cursorRow != rowCount) {
        // On the bottom screen row the window slides by one and the highlight stays; elsewhere
        // only the highlight moves.
        if (b.cursorScreenRow == 21) {
          ++b.firstGridRow;
          ++b.lastGridRow;
        } else {
          ++b.cursorScreenRow;
        }
      }
      break;
    case BrowseMove::Up:
      if (b.cursorScreenRow == 8) {
        if (b.cursorRow != 1) {
          --b.firstGridRow;
          --b.lastGridRow;
        }
      } else {
        --b.cursorScreenRow;
      }
      break;
    case BrowseMove::PgUp:
      // From first row 10 this gives 1, not -4, so the window never starts above row 1.
      b.firstGridRow = std::max(1, b.firstGridRow - 14);
      b.lastGridRow = std::min(b.firstGridRow + 13, rowCount);
      b.cursorScreenRow = 8;
      break;
    case BrowseMove::PgDn:
      b.firstGridRow += 14;
      // With 40 rows, paging goes from first row 1 to 15 to 29; 29 would end at 42, so the window
      // is pulled back to 27 to 40. A further page reaches 41, past the end, and returns to 27.
      if (b.firstGridRow > rowCount) b.firstGridRow = std::max(1, rowCount - 13);
      b.lastGridRow = b.firstGridRow + 13;
      if (b.lastGridRow > rowCount) {
        b.lastGridRow = rowCount;
        b.firstGridRow = std::max(1, rowCount - 13);
      }
      b.cursorScreenRow = b.lastGridRow - b.firstGridRow + 8;
      break;
  }
}

void RunBrowse(ProgramContext& ctx, WorkIndex& index, BrowseFields& b, int rowCount, GridForm form,
               const BrowseViews& views) {
  Screen& s = ctx.screen;
  StartBrowseWindow(b, rowCount);
  // This first paint also sets cursorRow, which the first move depends on.
  ShowAnnualGrid(s, index, b, form);
  for (;;) {
    const Key k = ctx.waitKey();
    BrowseMove move;
    if (k.is(key::Enter)) {
      MoveBrowseWindow(b, rowCount, BrowseMove::Down);
    } else if (BrowseMoveOf(k, move)) {
      MoveBrowseWindow(b, rowCount, move);
    } else {
      if (k.isExt(key::F1)) {
        if (views.printout) {
          views.printout();
          // The printer message, when there was one, took the key line's row.
          ShowBrowseKeyLine(s);
        }
      } else if (k.isExt(key::F9)) {
        if (views.annualTotals) views.annualTotals();
      } else if (k.isExt(key::F10)) {
        if (views.monthlySummary) views.monthlySummary();
      } else if (k.isExt(key::End) || k.is('C') || k.is('c')) {
        return;
      }
      // What a view has drawn stays on the screen until the next move, and a gridHeaderPending it
      // set takes effect in that paint.
      continue;  // no repaint
    }
    ShowAnnualGrid(s, index, b, form);
  }
}

}  // namespace klv
