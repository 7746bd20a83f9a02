// The printed rankings: 50 position lines a page under the page header, the
// totals line and the footer with the first day of sales and the days with
// sales counted up to the sale date.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/basic.h"
#include "platform/printer.h"
#include "platform/recordfile.h"
#include "platform/text.h"
#include "reports/engine/views/printout.h"
#include "reports/rankings/forms.h"
#include "reports/rankings/ranking.h"
#include "shared/rounding.h"
#include "shared/using.h"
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
  int countColumn[3];
  const char* unitsPicture[3];
  const char* separator;
  int amountColumn[3];
  bool amountRule;  // the entry amounts' rule for the totals too
};
const TotalsForm kPluTotals{{25, 63, 106}, {"#####", "#######", "########"}, "  ", {35, 75, 119}, false};
const TotalsForm kWaiterTotals{{25, 64, 106}, {"#######", "########", "#########"}, " ", {36, 76, 119}, true};

// One position line put together before it goes to the printer: each item
// at its column. A line whose items follow one another within the printer's
// width, with no line end in them, goes as one piece (the spaces between them
// are what tabs to their columns give); any other goes item by item.
class PositionLine {
 public:
  // The item appended to text() by `fill` goes at `column`.
  template <class Fill>
  void at(int column, Fill&& fill) {
    const std::size_t from = text_.size();
    fill(text_);
    items_.push_back({column, from, text_.size() - from});
  }

  void print(Printer& pr) {
    if (pr.column() == 1 && fitsOnePiece(pr.width())) {
      line_.clear();
      for (const Item& i : items_) {
        line_.append(static_cast<std::size_t>(i.column) - 1 - line_.size(), ' ');
        line_.append(text_, i.from, i.size);
      }
      pr.print(line_);
    } else {
      for (const Item& i : items_) {
        pr.tab(i.column);
        pr.print(std::string_view(text_).substr(i.from, i.size));
      }
    }
    text_.clear();
    items_.clear();
  }

 private:
  struct Item {
    int column;
    std::size_t from, size;
  };

  bool fitsOnePiece(int width) const {
    int column = 1;
    for (const Item& i : items_) {
      if (i.column < column) return false;
      column = i.column + static_cast<int>(i.size);
      if (width > 0 && column - 1 > width) return false;
    }
    return std::none_of(text_.begin(), text_.end(), [](char c) { return c == '\r' || c == '\n' || c == '\f'; });
  }

  std::string text_, line_;
  std::vector<Item> items_;
};

class RankingPrintout {
 public:
  explicit RankingPrintout(RankingProgram& p) : p_(p), pr_(p.ctx.printer) {}

  void print() {
    // Every printout is a fresh one: its own header, page 1.
    BeginPrintout(p_.printout, printoutRestartOf(p_.spec.program));
    const long length = p_.lists.tableLength;
    const long limit = p_.parameters.printLimit == 0 ? length : std::min<long>(p_.parameters.printLimit, length);
    if (limit < 1) return;
    const RankingRowForm& form = printRowForm(p_.spec.form->entity);
    const std::string condensed = PrintMode(4);
    const std::function<void()> pageHeader = [this] { header(); };
    PositionLine line;
    // The table read a block of positions at a time.
    RecordBlocks table(*p_.table, 1, limit, RecordBlocks::Hold::None, kTableBlockBytes);
    while (table.next()) {
      long pos = table.first();
      for (const Record& rec : table.records()) {
        CountPrintLine(pr_, p_.printout, pageHeader);
        pr_.control(condensed);
        line.at(form.positionColumn,
                [&](std::string& out) { appendRankingNumber(out, form.positionPicture, pos, positionRoom(form)); });
        for (int n = 0; n < 3; ++n) {
          const RankingGroup& g = form.groups[n];
          const RankingEntryView e = tableEntryView(p_.layout, rec, n);
          const bool present = form.byUnits ? e.units != 0 : pos <= p_.lists.count[static_cast<std::size_t>(n)];
          if (present) {
            for (std::size_t c = 0; c < g.cells.size(); ++c)
              line.at(g.cells[c].column, [&](std::string& out) {
                appendRankingCellText(out, g.cells[c], e, rankingCellRoom(form, n, c, lineEnd()));
              });
          } else if (g.blankWidth > 0) {
            line.at(g.column, [&](std::string& out) { out.append(static_cast<std::size_t>(g.blankWidth), ' '); });
          }
        }
        line.print(pr_);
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

  void at(int column, const std::string& text) {
    pr_.tab(column);
    pr_.print(text);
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
    at(2, "FECHA: " + w.workDay + "-" + w.workMonthName + "-" + w.workYear);
    at(h.pageColumn, FormatUsing("HOJA: ###", p_.printout.pageNumber));
    pr_.printLine();
    pr_.control(PrintMode(40));
    at(h.titleColumn, h.title);
    pr_.printLine();
    pr_.control(PrintMode(0));
    at(centre.centreColumn, w.companyName);
    if (h.classTitle) at(68, p_.classTitle);
    pr_.printLine();
    at(2, "SISTEMA KALVO");
    at(27, "Ventas del " + p_.sale.shown());
    at(52, p_.spec.form->reportTitle);
    pr_.control(PrintMode(4));
    pr_.print(" ");
    pr_.printLine();
    for (const char* line : h.tableHead) pr_.printLine(cp(line));
  }

  void totals() {
    const TotalsForm& t = p_.spec.form->entity == RankedEntity::Plu ? kPluTotals : kWaiterTotals;
    const RankingLists& l = p_.lists;
    pr_.control(PrintMode(20));
    at(13, "TOTALES:");
    for (std::size_t n = 0; n < 3; ++n) {
      // Each figure within its columns: the count's three, the units' up to
      // the amount, the amount's up to the next count (or the line's end).
      const int unitsColumn = t.countColumn[n] + 3 + static_cast<int>(std::strlen(t.separator));
      const int amountEnd = n < 2 ? t.countColumn[n + 1] : lineEnd();
      at(t.countColumn[n], rankingNumber("###", l.count[n], 3) + t.separator +
                               rankingNumber(t.unitsPicture[n], l.unitsTotal[n], t.amountColumn[n] - unitsColumn));
      const char* amount = t.amountRule ? printedAmountPicture(l.amountTotal[n]) : "##,###,###";
      at(t.amountColumn[n], rankingNumber(amount, l.amountTotal[n], amountEnd - t.amountColumn[n]));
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
      const int firstMonth = (d.firstSaleSlot + 30) / 31;
      const int firstDay = d.firstSaleSlot - (firstMonth * 31 - 31);
      pr_.print(cp("Información desde el ") + strInt(firstDay) + "-" + MonthAbbrev(firstMonth) + "-" +
                p_.common.workday.workYear + ".  ");
    }
    pr_.print(FormatUsing("### Dias de venta registrados.", d.daysWithSale));
    pr_.printLine();
    p_.printout.printLineCount += 1;
    PrintPageFill(pr_, (p_.printout.printoutPages == 1 ? 58 : 57) - p_.printout.printLineCount);
  }

  RankingProgram& p_;
  Printer& pr_;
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
      double sum = 0;
      for (std::uint32_t c = 0; c < 72; ++c) sum += r.dbl(DayTotalsRecord::salesAmount, c);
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
