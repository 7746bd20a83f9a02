// The printed rankings: 50 position lines a page under the page header, the
// totals line and the footer with the first day of sales and the days with
// sales counted up to the sale date.
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/basic.h"
#include "platform/printer.h"
#include "platform/recordfile.h"
#include "platform/text.h"
#include "reports/rankings/forms.h"
#include "reports/rankings/ranking.h"
#include "shared/rounding.h"
#include "shared/using.h"
#include "shared/workday.h"
#include "statsdb/records.h"

namespace klv {
namespace {

// The page header's lines that differ by entity.
struct PageHeaderForm {
  int pageColumn;
  const char* title;
  int titleColumn;
  bool classTitle;
  const char* tableHead[3];
};

const PageHeaderForm kPluHeader{
    68, "ANALISIS ANUAL", 15, true,
    {"╒═══╤═════╤══════════════════╤═══╤═════════╤═════╤══════════════════╤════╤═════════╤══╤═════╤══════════════════╤═════╤═════════╤═══╕",
     "│POS│ PLU │  NOMBRE DEL PLU  │UNI│$ VTA/DIA│ PLU │  NOMBRE DEL PLU  │UNID│$ VTA/MES│DV│ PLU │  NOMBRE DEL PLU  │ UNID│$ VTA/AÑO│ DV│",
     "└───┼─────┴──────────────────┴───┴─────────┼─────┴──────────────────┴────┴─────────┴──┼─────┴──────────────────┴─────┴─────────┴───┘"}};

const PageHeaderForm kWaiterHeader{
    69, "VENTAS POR MESERO", 13, false,
    {"╒═══╤════╤═╤═══════════════╤══════╤═════════╤════╤═╤═══════════════╤══════╤═════════╤══╤════╤═╤═══════════════╤══════╤═════════╤═══╕",
     "│POS│NUME│C│    NOMBRE     │ CANT │$ VTA/DIA│NUME│C│    NOMBRE     │ CANT │$ VTA/MES│DT│NUME│C│    NOMBRE     │ CANT │$ VTA/AÑO│ DT│",
     "└───┼────┴─┴───────────────┴──────┴─────────┼────┴─┴───────────────┴──────┴─────────┴──┼────┴─┴───────────────┴──────┴─────────┴───┘"}};

// The totals line: per list the column of the count and units, their
// picture, and the column of the amount.
struct TotalsForm {
  // Each array runs day, month, year, the index order of RankingLists.
  int countColumn[3];
  const char* unitsPicture[3];
  const char* separator;
  int amountColumn[3];
  bool amountRule;  // the entry amounts' rule for the totals too
};
// The columns and the picture widths depend on each other. The PLU day count starts at 25 and
// takes 3 characters, then come 2 blanks and 5 for the units, so the amount follows at 35. A wider
// picture or separator needs the amount column moved with it.
const TotalsForm kPluTotals{{25, 63, 106}, {"#####", "#######", "########"}, "  ", {35, 75, 119}, false};
const TotalsForm kWaiterTotals{{25, 64, 106}, {"#######", "########", "#########"}, " ", {36, 76, 119}, true};

// The two ways a position line reaches the printer. In one piece: each item
// put at its column in one line, the spaces before it being what a tab to
// the column gives; it holds when the items follow one another within the
// printer's width and carry no line end. Item by item: a tab to each
// item's column and the item, as the printer places them.
class OnePiece {
 public:
  explicit OnePiece(std::string& line) : line_(line) { line_.clear(); }
  template <class Fill>
  void at(int column, Fill&& fill) {
    const auto before = static_cast<std::size_t>(column < 1 ? 0 : column - 1);
    if (before < line_.size()) follows_ = false;
    if (!follows_) return;
    line_.append(before - line_.size(), ' ');
    fill(line_);
  }
  bool holds(const Printer& pr) const {
    return follows_ && pr.column() == 1 && (pr.width() <= 0 || line_.size() <= static_cast<std::size_t>(pr.width())) &&
           !hasLineEnd(line_);
  }

 private:
  std::string& line_;
  bool follows_ = true;
};

class ItemByItem {
 public:
  explicit ItemByItem(Printer& pr) : pr_(pr) {}
  template <class Fill>
  void at(int column, Fill&& fill) {
    item_.clear();
    fill(item_);
    pr_.tab(column);
    pr_.print(item_);
  }

 private:
  Printer& pr_;
  std::string item_;
};

class RankingPrintout {
 public:
  explicit RankingPrintout(RankingProgram& p)
      : p_(p), pr_(p.ctx.printer), form_(printRowForm(p.spec.form->entity)), positionPicture_(form_.positionPicture) {
    // Each picture of the position line parsed once a printout.
    for (int n = 0; n < 3; ++n)
      for (const RankingCell& c : form_.groups[n].cells) cellPictures_[n].emplace_back(c);
  }

  void print() {
    // Every printout is a fresh one: its own header, page 1.
    BeginPrintout(p_.printout, printoutRestartOf(p_.spec.program));
    const long length = p_.lists.tableLength;
    const long limit = p_.parameters.printLimit == 0 ? length : std::min<long>(p_.parameters.printLimit, length);
    if (limit < 1) return;
    const std::string condensed = PrintMode(4);
    const std::function<void()> pageHeader = [this] { header(); };
    std::string line;
    // The table read a block of positions at a time.
    RecordBlocks table(*p_.table, 1, limit, RecordBlocks::Hold::None, kTableBlockBytes);
    while (table.next()) {
      long pos = table.first();
      for (const Record& rec : table.records()) {
        CountPrintLine(pr_, p_.printout, pageHeader);
        pr_.control(condensed);
        OnePiece piece(line);
        positionLine(piece, rec, pos);
        if (piece.holds(pr_)) {
          pr_.print(line);
        } else {
          ItemByItem items(pr_);
          positionLine(items, rec, pos);
        }
        pr_.printLine();
        ++pos;
      }
    }
    totals();
    CountDaysWithSales(p_);
    footer();
  }

 private:
  // Table records read with one call.
  static constexpr std::size_t kTableBlockBytes = 512 * RankingTableRecord::kLength;

  // The items of the line of position pos (table record rec).
  template <class Line>
  void positionLine(Line& line, const Record& rec, long pos) {
    const RankingRowForm& form = form_;
    line.at(form.positionColumn,
            [&](std::string& out) { appendRankingNumber(out, positionPicture_, pos, positionRoom(form)); });
    for (int n = 0; n < 3; ++n) {
      const RankingGroup& g = form.groups[n];
      const RankingEntryView e = tableEntryView(p_.layout, rec, n);
      const bool present = form.byUnits ? e.units != 0 : pos <= p_.lists.count[static_cast<std::size_t>(n)];
      if (present) {
        for (std::size_t c = 0; c < g.cells.size(); ++c)
          line.at(g.cells[c].column, [&](std::string& out) {
            appendRankingCellText(out, g.cells[c], cellPictures_[n][c], e, rankingCellRoom(form, n, c, lineEnd()));
          });
      } else if (g.blankWidth > 0) {
        line.at(g.column, [&](std::string& out) { out.append(static_cast<std::size_t>(g.blankWidth), ' '); });
      }
    }
  }

  // The first column past the printed line.
  int lineEnd() const { return pr_.width() + 1; }

  void header() {
    const PageHeaderForm& h = p_.spec.form->entity == RankedEntity::Plu ? kPluHeader : kWaiterHeader;
    const WorkdayFields& w = p_.common.workday;
    CentreFields centre{w.companyName, 77, 0};
    ComputeCentreColumn(centre);
    pr_.control(PrintMode(8));
    pr_.print(std::string(77, '\xCD'));
    pr_.control(PrintMode(0));
    pr_.printLine();
    pr_.printAt(2, WorkDateHeading(w));
    pr_.printAt(h.pageColumn, FormatUsing("HOJA: ###", p_.printout.pageNumber));
    pr_.printLine();
    pr_.control(PrintMode(40));
    pr_.printAt(h.titleColumn, h.title);
    pr_.printLine();
    pr_.control(PrintMode(0));
    pr_.printAt(centre.centreColumn, w.companyName);
    if (h.classTitle) pr_.printAt(68, p_.classTitle);
    pr_.printLine();
    pr_.printAt(2, "SISTEMA KALVO");
    pr_.printAt(27, "Ventas del " + p_.sale.shown());
    pr_.printAt(52, p_.spec.form->reportTitle);
    pr_.control(PrintMode(4));
    pr_.print(" ");
    pr_.printLine();
    // The table head in the printer's code page, converted once a printout.
    if (tableHead_.empty())
      for (const char* line : h.tableHead) tableHead_.push_back(cp(line));
    for (const std::string& line : tableHead_) pr_.printLine(line);
  }

  void totals() {
    const TotalsForm& t = p_.spec.form->entity == RankedEntity::Plu ? kPluTotals : kWaiterTotals;
    const RankingLists& l = p_.lists;
    pr_.control(PrintMode(20));
    pr_.printAt(13, "TOTALES:");
    for (std::size_t n = 0; n < 3; ++n) {
      // Each figure within its columns: the count's three, the units' up to
      // the amount, the amount's up to the next count (or the line's end).
      const int unitsColumn = t.countColumn[n] + 3 + static_cast<int>(std::strlen(t.separator));
      const int amountEnd = n < 2 ? t.countColumn[n + 1] : lineEnd();
      pr_.printAt(t.countColumn[n], rankingNumber("###", l.count[n], 3) + t.separator +
                               rankingNumber(t.unitsPicture[n], l.unitsTotal[n], t.amountColumn[n] - unitsColumn));
      const char* amount = t.amountRule ? printedAmountPicture(l.amountTotal[n]) : "##,###,###";
      pr_.printAt(t.amountColumn[n], rankingNumber(amount, l.amountTotal[n], amountEnd - t.amountColumn[n]));
    }
    pr_.printLine();
    pr_.control(PrintMode(4));
    pr_.printLine(" ");
    p_.printout.printLineCount += 2;
  }

  void footer() {
    const DaysWithSales& d = p_.days;
    pr_.tab(13);
    // With no day of sales there is no first day to name.
    if (d.firstSaleSlot > 0) {
      // Turns a slot back into a date, at 31 slots a month. Slot 31 gives (31 + 30) / 31 = month
      // 1, day 31; slot 32 gives month 2, day 1; slot 60 gives month 2, day 29.
      const int firstMonth = (d.firstSaleSlot + 30) / 31;
      const int firstDay = d.firstSaleSlot - (firstMonth * 31 - 31);
      pr_.print(cp("Información desde el ") + strInt(firstDay) + "-" + MonthAbbrev(firstMonth) + "-" +
                p_.common.workday.workYear + ".  ");
    }
    pr_.print(FormatUsing("### Dias de venta registrados.", d.daysWithSale));
    pr_.printLine();
    p_.printout.printLineCount += 1;
    // The fill is what the page has left, so the count must already hold the totals and this
    // footer line.
    PrintPageFill(pr_, (p_.printout.printoutPages == 1 ? 58 : 57) - p_.printout.printLineCount);
  }

  RankingProgram& p_;
  Printer& pr_;
  const RankingRowForm& form_;
  const UsingPicture positionPicture_;
  std::vector<RankingCellPicture> cellPictures_[3];
  std::vector<std::string> tableHead_;
};

}  // namespace

void CountDaysWithSales(RankingProgram& p) {
  DaysWithSales& d = p.days;
  d = {};
  if (!p.totalsFile || p.sale.lastSlot() < 1) return;
  // A month of day records read with one call.
  RecordBlocks days(*p.totalsFile, 1, p.sale.lastSlot(), RecordBlocks::Hold::None, 31 * DayTotalsRecord::kLength);
  while (days.next()) {
    int s = static_cast<int>(days.first());
    for (const Record& r : days.records()) {
      // The 72 cells of the grid, added in order.
      static_assert(std::endian::native == std::endian::little, "the grid holds little-endian doubles");
      const Field& grid = DayTotalsRecord::salesAmount;
      if (r.size() < grid.end()) throw std::out_of_range("a day record shorter than its grid");
      double cells[72];
      static_assert(sizeof cells == grid.width, "the grid holds 72 doubles");
      std::memcpy(cells, r.data() + grid.offset, sizeof cells);
      double sum = 0;
      for (const double cell : cells) sum += cell;
      if (p.spec.daysRounded) sum = RoundToCents(sum) / 100;
      if (sum != 0) {
        ++d.daysWithSale;
        if (d.firstSaleSlot == 0) d.firstSaleSlot = s;
      }
      ++s;
    }
  }
}

void PrintRankingReport(RankingProgram& p) {
  p.ctx.printer.printout([&p] { RankingPrintout(p).print(); });
}

}  // namespace klv
