/*
 * Builds the yearly sales table, 31 day rows and the summary rows 32 to 41 by 12 months, and
 * offers it in two flows. RunSalesStatistics computes the whole table first and writes it to the
 * export file and the work index; its grid and its F1 printout then read the index.
 * RunStatisticsPrintout computes while it prints. Both print through StatisticsPage, which gets
 * its values and its day hooks from a StatisticsRows. In either flow the arrays must start at
 * zero, and all days must be added before the summary is computed.
 */
#include "reports/engine/flows/statistics.h"

#include <string>
#include <vector>

#include "platform/basic.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "platform/video.h"
#include "reports/engine/flows/flow.h"
#include "reports/engine/views/grid.h"
#include "reports/engine/views/printout.h"
#include "reports/engine/views/summary.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"
#include "shared/messages.h"
#include "shared/printcount.h"
#include "shared/using.h"

namespace klv {

namespace {

// Rows 32 to 41: grid and work-index label, export label, printout label.
struct SummaryRow {
  const char* grid;
  const char* exportLabel;
  const char* print;
};
// Indexed by row - 32, so the order here is the row order: row 40 is entry 8, "%VM". The printout
// labels are padded or cut to 10 characters and end before the first month's cell at column 13;
// the total row prints none.
constexpr SummaryRow kSummaryRows[10] = {
    {"TOT", "TOTAL", ""},
    {"VNE", "VENTA NETA", "VENTA NETA"},
    {"IVA", "IVA", "+IVA      "},
    {"VNI", "NETA C/IVA", "NETA C/IVA"},
    {"CYD", "CORTESIAS", "+CORTESIAS"},
    {"VBR", "VENTA BRUTA", "VENTA BRUT"},
    {"DIA", "DIAS/VENTA", "DIAS/VENTA"},
    {"PRM", "PROMED/MES", "PROMED/MES"},
    {"%VM", "%VAR/MES", "%VAR/MES  "},
    {"%CD", "%CORTESIAS", "%CORTESIAS"},
};
// Must follow the places of "%VM" and "%CD" in kSummaryRows; both the grid and the printout choose
// their number picture by it.
bool isPercentRow(int row) { return row == 40 || row == 41; }

// VTAKLV's report kinds: menu text, default export name, report title.
struct ReportKind {
  const char* menuText;
  const char* exportName;
  const char* reportTitle;
};
// Entry n - 1 belongs to the typed number n. The titles are all padded to 22 characters.
constexpr ReportKind kReportKinds[7] = {
    {"1 Por importe", "VTI001", "VENTAS POR IMPORTE    "},
    {"2 En unidades", "VTU002", "VENTA EN UNIDADES     "},
    {"3 Por número de cuentas", "VNC003", "NUMERO DE CUENTAS     "},
    {"4 Por número de notas", "VNN004", "NUMERO DE NOTAS       "},
    {"5 Por clientes atendidos", "VCA005", "CLIENTES ATENDIDOS    "},
    {"6 Consumo prom x cliente", "VCC006", "CONSUMO PROM X CLIENTE"},
    {"7 Consumo prom x mesa", "VCM007", "CONSUMO PROM X MESA   "},
};

// These programs edit with the older field editor (no filter by kind).
FieldSpec olderField(int row, int column, int length, FieldKind kind, const char* help) {
  return {.row = row, .column = column, .length = length, .kind = kind, .help = cp(help),
          .editor = {EditorBuild::Older}};
}

// True for an accepted answer alone; a prompt that was left gives false.
bool ask(ReportProgram& p, const FieldSpec& f, std::string& value, const FieldChecker& check) {
  return AskField(p.ctx, p.editor, p.messages, f, value, check) == FieldAnswer::Accepted;
}

// ---- The printout.

constexpr char kSingle = '\xC4';

// Each picture is 9 characters wide, which leaves one blank in the 10-column month step. The
// commas fit up to 9,999,999; a value above that, such as 12345678, is printed without them to
// stay within the width.
std::string cellText(int row, double v) {
  if (isPercentRow(row)) return FormatUsing("#####.##%", v);
  return FormatUsing(v > 9999999 ? "#########" : "#,###,###", v);
}

// One line after the day lines: a row (label at column 1, months at
// 10 x m + offset) or the rule; print modes before and after.
struct BodyLine {
  enum Kind { Row, Rule } kind;
  int row = 0;
  int offset = 3;
  int modeBefore = -1;
  int modeAfter = -1;
};
// Twelve lines, printed in this order after the days. A line added or removed here changes the 43
// in kPageFillLines, which is 31 day lines plus these 12.
constexpr BodyLine kBody[] = {
    {BodyLine::Row, 32, 4, 20},
    {BodyLine::Rule},
    {BodyLine::Row, 33},
    {BodyLine::Row, 34},
    {BodyLine::Row, 35},
    {BodyLine::Row, 36},
    {BodyLine::Row, 37},
    {BodyLine::Rule, 0, 3, -1, 4},
    {BodyLine::Row, 38},
    {BodyLine::Row, 39},
    {BodyLine::Row, 40},
    {BodyLine::Row, 41},
};
constexpr int kPageFillLines = 58 - 43;  // the 43 table lines from line 9 on

class StatisticsPage {
 public:
  // Keeps a reference to `rows`, not a copy, so the caller's object must live until print() is
  // done.
  StatisticsPage(ReportProgram& p, const StatisticsRows& rows) : p_(p), pr_(p.ctx.printer), rows_(rows) {}

  void print() {
    heading();
    for (int d = 1; d <= 31; ++d) {
      // Runs before the day's values are read, so a caller can compute day d here and have it
      // printed at once. Both hooks may be null when the rows are already complete.
      if (rows_.beforeDay) rows_.beforeDay(d);
      pr_.printAt(9, FormatUsing("##", d));
      months(d, 3);
      pr_.printLine();
    }
    // The last chance to fill rows 32 to 41, which are read from here on.
    if (rows_.afterDays) rows_.afterDays();
    for (const BodyLine& l : kBody) {
      PrintBodyMode(pr_, l.modeBefore);
      if (l.kind == BodyLine::Row) {
        pr_.print(StatisticsPrintLabel(l.row));
        months(l.row, l.offset);
      } else {
        pr_.printAt(11, std::string(122, kSingle));
      }
      PrintBodyMode(pr_, l.modeAfter);
      pr_.printLine();
    }
    PrintPageFill(pr_, kPageFillLines);
  }

 private:
  void months(int row, int offset) {
    const std::array<double, 12> v = rows_.values(row);
    for (int m = 1; m <= 12; ++m)
      if (v[m - 1] != 0) pr_.printAt(10 * m + offset, cellText(row, v[m - 1]));
  }

  void heading() {
    PrintHeadingTop(p_, "VENTAS ANUALES");
    pr_.printAt(57, p_.report.reportTitle);
    PrintHeadingBox(pr_);
  }

  ReportProgram& p_;
  Printer& pr_;
  const StatisticsRows& rows_;
};

// ---- E01KLV.

// The export-name prompt; false when left with Esc or Up. A name is refused
// as the other reports refuse it: empty, beginning with a blank, or one that
// would lead out of the data directory (path, drive, device).
bool promptExportName(ReportProgram& p) {
  FieldSpec f = olderField(8, 35, 6, FieldKind::Text, p.spec.exportHelp);
  f.echo = FieldEcho::Typed;
  if (!ask(p, f, p.report.exportName, [](const std::string& name) {
        if (name.empty() || name[0] == ' ' || !isValidUserFileName(name, 6)) return FieldCheck::refuse();
        return FieldCheck::accept(name);
      }))
    return false;
  // The name is folded only for the file; exportName keeps the text as accepted.
  p.report.exportFileName = foldDosName(p.report.exportName) + ".CSV";
  return true;
}

// The analysis, the work index and one export line per row.
void buildStatistics(ReportProgram& p) {
  ReportArrays& a = p.arrays;
  p.exportFile.create(p.ctx.files, p.report.exportFileName);
  WriteExportTitleLines(p, "VENTAS ANUALES");
  WriteExportMonthsLine(p);
  for (int d = 1; d <= 31; ++d) AccumulateStatisticsDay(p, d);
  ComputeStatisticsSummary(p);
  for (int r = 1; r <= kStatisticsRows; ++r) a.rowLabels[r - 1] = StatisticsRowLabel(r);
  p.workIndex.rebuild(p.ctx.files);
  for (int r = 1; r <= kStatisticsRows; ++r) {
    // The matrix is indexed from 0, while cell() and the work index take row numbers from 1.
    p.workIndex.write(p.ctx.files, r, a.rowLabels[r - 1], a.annualMatrix[r - 1]);
    std::vector<ExportItem> items{ExportItem::str(StatisticsExportLabel(r))};
    for (int m = 1; m <= 12; ++m) items.push_back(ExportItem::num(a.cell(r, m)));
    p.exportFile.line(items);
  }
}

void showKeyLine(Screen& s) {
  ShowKeyLine(s, " PgDn PgUp=desplazarse    Enter=insertar    END C=cancelar",
              {{7, "PgDn"}, {12, "PgUp"}, {32, "Enter"}, {50, "END"}, {54, "C"}}, false);
}

void paintGridRow(Screen& s, const WorkIndexRow& row, int r, int screenRow) {
  s.printAt(screenRow, 3, row.rowLabel + " ");
  for (int m = 1; m <= 12; ++m) {
    const double v = row.monthValues[m - 1];
    // A zero is written as six blanks, not skipped, so that a figure left from the row shown here
    // before is wiped.
    const std::string cell =
        v == 0 ? std::string(6, ' ') : FormatUsing(isPercentRow(r) ? "###.##" : "######", v);
    // A value too wide for its picture runs into the next cell, never past the screen's edge.
    const std::size_t room = static_cast<std::size_t>(kCols - 6 * m);
    // The cell starts at column 6m + 1, which leaves kCols - 6m characters up to the edge; month
    // 12 starts at column 73.
    s.printAt(screenRow, 6 * m + 1, cell.substr(0, room));
  }
}

// The browse; returns when a key ends the program (after the printout on F1).
void browse(ReportProgram& p) {
  BrowseFields& b = p.browse;
  StartBrowseWindow(b, kStatisticsRows);
  ShowSalesStatisticsGrid(p);
  for (;;) {
    const Key k = p.ctx.waitKey();
    BrowseMove move;
    if (BrowseMoveOf(k, move)) {
      MoveBrowseWindow(b, kStatisticsRows, move);
      ShowSalesStatisticsGrid(p);
    } else if (k.isExt(key::F1)) {
      // No hooks: the rows were computed before the browse, so the printout only reads them back.
      PrintSalesStatistics(p, {[&p](int r) { return p.workIndex.read(r).monthValues; }, nullptr, nullptr});
      return;
    } else if (k.is(key::Enter) || k.isExt(key::End) || k.is('C') || k.is('c')) {
      return;
    }
  }
}

// ---- VTAKLV.

// The report number; 0 when left with Esc or Up.
int promptReportKind(ReportProgram& p) {
  // A refused entry empties the field and is asked again, so the prompt ends with one digit from 1
  // to 7 or by being left.
  FieldSpec f = olderField(7, 20, 1, FieldKind::Digits, " Número de reporte solicitado.   ESC=terminar.");
  f.refusal = FieldRefusal::EditAgainEmpty;
  std::string kind;
  if (!ask(p, f, kind, [](const std::string& t) {
        return t.size() == 1 && t[0] >= '1' && t[0] <= '7' ? FieldCheck::accept(t) : FieldCheck::refuse();
      })) {
    ShowAt(p.screen(), 7, 20, " ");
    return 0;
  }
  return kind[0] - '0';
}

// The analysis printed as it is made, from zeroed monthly sums, with the
// progress of the days at (20, 38).
void printWithProgress(ReportProgram& p) {
  // The menu can start several printouts in one run; without this the new days would be added to
  // the sums of the previous one.
  ClearReportArrays(p);
  p.report.pageNumber = 1;
  PrintSalesStatistics(p, {[&p](int r) { return p.arrays.annualMatrix[r - 1]; },
                           [&p](int d) {
                             // Shown before the day is added: day 1 shows 3.2% and day 31 already
                             // 100.0% while it is still being read.
                             ShowAt(p.screen(), 20, 38, FormatUsing("###.#%", d * 100.0 / 31));
                             AccumulateStatisticsDay(p, d);
                           },
                           [&p] { ComputeStatisticsSummary(p); }});
}

}  // namespace

// Takes rows 1 to 41: 31 is the last day, 32 is the first entry of kSummaryRows.
std::string StatisticsRowLabel(int row) { return row <= 31 ? DayRowLabel(row) : kSummaryRows[row - 32].grid; }
std::string StatisticsExportLabel(int row) {
  return row <= 31 ? DayRowLabel(row) : kSummaryRows[row - 32].exportLabel;
}
const char* StatisticsPrintLabel(int row) { return row >= 32 ? kSummaryRows[row - 32].print : ""; }

// Adds to the arrays without clearing them, so calling it twice for one day counts that day twice.
void AccumulateStatisticsDay(ReportProgram& p, int day) {
  DayReader(p.spec.day, DayCells{}, *p.totalsFile, p.ctx.errors).addDay(p.arrays, day);
}

void ComputeStatisticsSummary(ReportProgram& p) {
  ComputeAmountSummary41(p.arrays, p.parameters, false, GrossNetChoice::MonthTax);
}

void PrintSalesStatistics(ReportProgram& p, const StatisticsRows& rows) {
  p.ctx.printer.printout([&] { StatisticsPage(p, rows).print(); });
}

void ShowSalesStatisticsGrid(ReportProgram& p) {
  Screen& s = p.screen();
  BrowseFields& b = p.browse;
  s.color(15, 7);
  // The window's first row is painted on screen row 8, the others below it.
  for (int r = b.firstGridRow; r <= b.lastGridRow; ++r)
    paintGridRow(s, p.workIndex.read(r), r, 8 + (r - b.firstGridRow));
  // The same mapping reversed: with firstGridRow 10, a cursor on screen row 12 stands on table row
  // 14. That row is then painted a second time, over the plain one, in the cursor's colors.
  b.cursorRow = b.cursorScreenRow - 8 + b.firstGridRow;
  s.color(15, 1);
  paintGridRow(s, p.workIndex.read(b.cursorRow), b.cursorRow, b.cursorScreenRow);
  s.color(7, 0);
}

// Returns to the start-up code in every case, which then closes the files.
void RunSalesStatistics(ReportProgram& p) {
  DrawEntryScreen(p);
  if (!promptExportName(p)) return;
  DrawBuildScreen(p);
  buildStatistics(p);
  p.exportFile.close();  // complete: in place before the browse
  showKeyLine(p.screen());
  browse(p);
}


void DrawStatisticsMenu(ReportProgram& p) {
  Screen& s = p.screen();
  DrawBaseScreen(s);
  p.titles.screenTitle = cp(p.spec.screenTitle);
  p.titles.screenSubtitle = cp(p.spec.subtitleNet);
  DrawScreenHeader(s, p.workday, p.titles);
  DrawSunkenBox(s, BoxFields{6, 19, 1, 1});
  DrawSunkenBox(s, BoxFields{6, 23, 7, 26});
  DrawSunkenBox(s, BoxFields{15, 23, 1, 10});
  s.color(0, 7);
  s.printAt(7, 4, "VENTAS TOTALES");
  s.printAt(16, 4, "Archivo en excel");
  s.color(15, 7);
  // The seven texts fill rows 7 to 13, the inside height of the box drawn for them; another kind
  // needs a taller box.
  for (int k = 0; k < 7; ++k) s.printAt(7 + k, 25, cp(kReportKinds[k].menuText));
  s.printAt(16, 30, ".CSV");
}

// Leaving the report number is the way out. Leaving the name prompt, or finishing a printout,
// starts the next round with both fields blanked, and the name proposed is again the default of
// the chosen kind.
void RunStatisticsPrintout(ReportProgram& p) {
  DrawStatisticsMenu(p);
  for (;;) {
    ShowAt(p.screen(), 7, 20, " ");
    ShowAt(p.screen(), 16, 24, std::string(6, ' '));
    const int kind = promptReportKind(p);
    if (kind == 0) return;
    const ReportKind& k = kReportKinds[kind - 1];
    ShowAt(p.screen(), 7, 20, FormatUsing("#", kind));
    p.report.exportName = k.exportName;
    p.report.reportTitle = cp(k.reportTitle);
    if (!ask(p, olderField(16, 24, 6, FieldKind::Text, p.spec.exportHelp), p.report.exportName,
             [](const std::string& name) { return FieldCheck::accept(name); }))
      continue;
    printWithProgress(p);
  }
}


}  // namespace klv
