// The browse of the ranking table: 14 positions on screen rows 8 to 21, the
// detail window of the position under the cursor (F9), the totals window
// (F10) and the printout (F1).
#include <algorithm>

#include "platform/keys.h"
#include "platform/text.h"
#include "reports/engine/views/grid.h"
#include "reports/rankings/forms.h"
#include "reports/rankings/ranking.h"
#include "shared/using.h"

namespace klv {
namespace {

constexpr int kFirstRow = 8;

// Table record p; past the table (an empty one), three empty entries.
Record tableRecord(RankingProgram& p, long position) {
  // The lower bound catches a cursor row of 0, so the detail window still gets a record to draw
  // from.
  if (!p.table || position < 1 || position > p.lists.tableLength) {
    const RankingEntry none = emptyRankingEntry(p.layout);
    return rankingTableRecord(p.layout, 0, none, none, none);
  }
  return p.table->read(position);
}

// The row of position `pos` in the colours of the page, or all in 15 on 1.
void paintRow(RankingProgram& p, int screenRow, long pos, bool highlight) {
  Screen& s = p.screen();
  const RankingRowForm& form = browseRowForm(p.spec.form->entity);
  const Record rec = tableRecord(p, pos);
  s.color(highlight ? 15 : 0, highlight ? 1 : 7);
  s.printAt(screenRow, form.positionColumn,
            padRight(rankingNumber(form.positionPicture, pos, form.positionWidth),
                     static_cast<std::size_t>(form.positionWidth)));
  // First column past the third group; rankingCellRoom gets it as the end of the row.
  const int rowEnd = form.groups[2].column + form.groups[2].blankWidth;
  for (int n = 0; n < 3; ++n) {
    const RankingGroup& g = form.groups[n];
    // Starting from blanks wipes what the row showed before, also when this list has no entry
    // here.
    std::string text(static_cast<std::size_t>(g.blankWidth), ' ');
    // The table is as long as its longest list: with counts 3, 9 and 14, position 10 fills the
    // third group only.
    if (pos <= p.lists.count[static_cast<std::size_t>(n)]) {
      const RankingEntryView e = tableEntryView(p.layout, rec, n);
      for (std::size_t i = 0; i < g.cells.size(); ++i) {
        const RankingCell& c = g.cells[i];
        const std::string t = rankingCellText(c, e, rankingCellRoom(form, n, i, rowEnd));
        // Offset within the group: a cell at column 20 in a group at column 15 starts at 5. A cell
        // left of its group would wrap to a huge value and be skipped by the test below.
        const std::size_t at = static_cast<std::size_t>(c.column - g.column);
        // Replaces as many characters as it puts in, so the group keeps its width: at offset 26 of
        // 30, a text of 6 is cut to 4.
        if (at < text.size()) text.replace(at, std::min(t.size(), text.size() - at), t.substr(0, text.size() - at));
      }
    }
    if (!highlight) s.color(g.foreground, 7);
    s.printAt(screenRow, g.column, text);
  }
}

// Labels "Dia", "Mes", "Año" of the windows at rows 11 to 13.
void windowLabels(Screen& s, int column) {
  s.color(0, 7);
  s.printAt(11, column, "Dia");
  s.printAt(12, column, "Mes");
  s.printAt(13, column, cp("Año"));
}

}  // namespace

// Paints the whole page, then the cursor's row again in the highlight colours. It also derives
// cursorRow, which the detail window reads, so a move has to be followed by a paint before F9 can
// show the right position.
void PaintRankingPage(RankingProgram& p) {
  BrowseFields& b = p.browse;
  int row = kFirstRow;
  for (long pos = b.firstGridRow; pos <= b.lastGridRow; ++pos) paintRow(p, row++, pos, false);
  // Screen row 10 with firstGridRow 15 gives position 10 - 8 + 15 = 17.
  b.cursorRow = b.cursorScreenRow - kFirstRow + b.firstGridRow;
  if (b.cursorRow > 0) paintRow(p, b.cursorScreenRow, b.cursorRow, true);
  p.screen().color(7, 0);
}

// Draws over the grid and returns without waiting for a key or saving what was underneath. The
// three lines are the day, month and year entries of one table position, which are usually
// different codes.
void ShowRankingDetail(RankingProgram& p) {
  Screen& s = p.screen();
  const bool plu = p.spec.form->entity == RankedEntity::Plu;
  s.color(7, 0);
  DrawRaisedBox(s, BoxFields{8, 10, 6, 60});
  DrawSunkenBox(s, BoxFields{10, 14, 3, 55});
  s.color(0, 7);
  if (plu) s.printAt(9, 16, "Plu          Nombre            Unids      Venta     Dv");
  else s.printAt(9, 15, "Nume          Nombre            Unids      Venta     DT");
  windowLabels(s, 11);
  const Record rec = tableRecord(p, p.browse.cursorRow);
  s.color(15, 7);
  for (int n = 0; n < 3; ++n) {
    const RankingEntry e = tableEntry(p.layout, rec, n);
    std::string line = e.code + " " + padRight(e.name, 24) + " ";
    if (plu) {
      line += FormatUsing("######", e.units) + " " + FormatUsing("##,###,###.##", e.amount);
      // The day line has no days figure in the Plu form; four blanks stand in for the space and
      // three digits of the other lines.
      line += n == 0 ? std::string("    ") : " " + FormatUsing("###", e.saleDays);
    } else {
      line += FormatUsing("#######", e.units) + " " + FormatUsing("##,###,###.##", e.amount) + " " +
              FormatUsing("###", e.saleDays);
    }
    s.printAt(11 + n, 15, line);
  }
  s.color(7, 0);
}

void ShowRankingTotals(RankingProgram& p) {
  // Must precede the drawing: the year line shows daysWithSale.
  CountDaysWithSales(p);
  Screen& s = p.screen();
  const bool plu = p.spec.form->entity == RankedEntity::Plu;
  const RankingLists& l = p.lists;
  s.color(7, 0);
  DrawRaisedBox(s, BoxFields{8, 22, 6, plu ? 34 : 35});
  DrawSunkenBox(s, BoxFields{10, 26, 3, plu ? 29 : 30});
  s.color(0, 7);
  s.printAt(9, 27, plu ? "Plus  Unids     Venta      Dv" : "Nums   Unids      Venta     Dv");
  windowLabels(s, 23);
  s.color(15, 7);
  const char* units = plu ? "######" : "#######";
  for (std::size_t n = 0; n < 3; ++n) {
    std::string line = FormatUsing("####", l.count[n]) + " " + FormatUsing(units, l.unitsTotal[n]) + " " +
                       FormatUsing("##,###,###.##", l.amountTotal[n]);
    // Only the year line carries the days figure; the blanks fill the same four columns.
    if (n == 2) line += " " + FormatUsing("###", p.days.daysWithSale);
    else if (n == 1 || !plu) line += "    ";
    s.printAt(11 + static_cast<int>(n), 27, line);
  }
  s.color(7, 0);
}

namespace {

// The numbers are the screen columns of the highlighted keys and must follow the text: "numero" is
// three letters longer than "plu", so F10 moves from 51 to 54 and the keys after it likewise.
void ShowRankingKeyLine(RankingProgram& p) {
  Screen& s = p.screen();
  if (p.spec.form->entity == RankedEntity::Plu)
    ShowKeyLine(s, " PgDn PgUp=desplazarse  F1=imprimir  F9=plu  F10=anual  END C=cancelar",
                {{7, "PgDn"}, {12, "PgUp"}, {30, "F1"}, {43, "F9"}, {51, "F10"}, {62, "END"}, {66, "C"}}, false);
  else
    ShowKeyLine(s, " PgDn PgUp=desplazarse  F1=imprimir  F9=numero  F10=anual  END C=cancelar",
                {{7, "PgDn"}, {12, "PgUp"}, {30, "F1"}, {43, "F9"}, {54, "F10"}, {65, "END"}, {69, "C"}}, false);
}

}  // namespace

// Needs the lists and table already built, as the length is taken once at the start. Keys not
// tested for are ignored, and the loop ends only on End or C.
void RunRankingBrowse(RankingProgram& p) {
  ShowRankingKeyLine(p);
  const int rows = static_cast<int>(p.lists.tableLength);
  StartBrowseWindow(p.browse, rows);
  PaintRankingPage(p);
  for (;;) {
    const Key k = p.ctx.waitKey();
    BrowseMove move;
    // Enter skips BrowseMoveOf, so move has no value until the next line sets it.
    if (k.is(key::Enter) || BrowseMoveOf(k, move)) {
      if (k.is(key::Enter)) move = BrowseMove::Down;
      // An empty table has no row to move to.
      if (rows > 0) MoveBrowseWindow(p.browse, rows, move);
      // Repaints even when nothing moved, which puts the grid rows back over a window left by F9
      // or F10.
      PaintRankingPage(p);
    } else if (k.isExt(key::F1)) {
      PrintRankingReport(p);
      // The printer message, when there was one, took the key line's row.
      ShowRankingKeyLine(p);
    } else if (k.isExt(key::F9)) {
      ShowRankingDetail(p);
    } else if (k.isExt(key::F10)) {
      ShowRankingTotals(p);
    } else if (k.isExt(key::End) || k.is('C') || k.is('c')) {
      return;
    }
  }
}

}  // namespace klv
