/*
 * Prints the annual analysis as one page of fixed length: heading, 31 day lines, a table of body
 * lines and blank filling. The report's form selects the body table, the picture of the day cells
 * and whether cells are rounded; PageWriter then walks the table and reads the work index as it
 * prints. The summary rows must therefore be stored before printing starts. The two heading
 * routines run in a fixed order, with the caller's entity and title between them.
 */
#include "reports/engine/views/printout.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/basic.h"
#include "platform/printer.h"
#include "reports/engine/views/summary.h"
#include "shared/frame.h"
#include "shared/printcount.h"
#include "shared/using.h"

namespace klv {

namespace {

constexpr char kDouble = '\xCD', kDoubleDown = '\xD1', kDoubleTopLeft = '\xD5', kDoubleTopRight = '\xB8';
constexpr char kVertical = '\xB3', kBottomLeft = '\xC0', kUp = '\xC1', kBottomRight = '\xD9', kSingle = '\xC4';

// Pictures of the cells.
enum class Cells {
  Amount,   // "#,###,###", "#########" above 9,999,999
  Whole,    // "#########"
  Percent,  // "#####.##%"
  Average,  // "##,###.##", "######.##" above 99,999.99 (single precision)
};

// Only the upper limit is tested: 12,345,678 loses its commas and fits nine positions, while a
// wide negative keeps the comma picture and is left to the asterisks of cellText.
const char* cellPicture(Cells c, double v) {
  switch (c) {
    case Cells::Amount: return v > 9999999 ? "#########" : "#,###,###";
    case Cells::Whole: return "#########";
    case Cells::Percent: return "#####.##%";
    // The single nearest to 99,999.99 is 99999.9921875, so a cell of 99999.99 still takes the
    // picture with the comma.
    case Cells::Average: return v > static_cast<double>(99999.99f) ? "######.##" : "##,###.##";
  }
  return "";
}

// Month cells stand ten columns apart. A value that its picture cannot hold
// in those ten columns prints asterisks across the picture instead of pushing
// the rest of the line onto a new one (the page keeps its 66 lines).
constexpr std::size_t kCellRoom = 10;

std::string cellText(Cells c, double v) {
  const char* picture = cellPicture(c, v);
  return FormatUsingWithin(picture, v, kCellRoom).value_or(OverflowText(picture));
}

// A figure of the year block, from the year sums of the work-index rows.
struct YearFigure {
  enum Kind { Sum, Ratio, Share, MonthAverages } kind;
  int a = 0, b = 0;  // records: Sum a; Ratio a / b; Share a x 100 / b
};

// One line of the body after the day lines.
struct BodyLine {
  enum Kind {
    Row,     // label at column 1, then the record's months at 10 x m + offset
    Rule,    // 122 x "─" at column 11
    Mode,    // the print mode alone: an empty line
    Annual,  // "ANUAL"
    Year,    // picture with the year figure; nullptr picture: the member's first line
  } kind;
  int record = 0;
  const char* text = "";  // Row: label; Year: picture
  Cells cells = Cells::Amount;
  int offset = 3;
  int modeBefore = -1;  // ESC ! n at the start of the line
  int modeAfter = -1;   // ESC ! n at the end of the line
  YearFigure figure{YearFigure::Sum};
};

using B = BodyLine;
using Y = YearFigure;

// Entries are positional: kind, record, text, cells, offset, mode before, mode after, figure. They
// print in this order, and a print mode stays in force until another is sent, so moving an entry
// can change how its neighbours print.
const std::vector<BodyLine> kBody41 = {
    {B::Row, 32, "", Cells::Amount, 4, 20},
    {B::Rule},
    {B::Row, 33, "VENTA NETA"},
    {B::Row, 34, "+IVA      "},
    {B::Row, 35, "NETA C/IVA"},
    {B::Row, 36, "+CORTESIAS"},
    {B::Row, 37, "VENTA BRUT"},
    {B::Mode, 0, "", Cells::Amount, 3, 4},
    {B::Row, 38, "DIAS/VENTA"},
    {B::Row, 39, "PROMED/DIA"},
    {B::Row, 40, "%VAR/MES  ", Cells::Percent},
    {B::Row, 41, "%CORTESIAS", Cells::Percent},
    {B::Rule, 0, "", Cells::Amount, 3, -1, 8},
    {B::Annual, 0, "", Cells::Amount, 3, -1, 4},
    {B::Year, 0, "VENTA NETA        ##,###,###.##", Cells::Amount, 3, -1, -1, {Y::Sum, 33}},
    {B::Year, 0, "+IVA              ##,###,###.##", Cells::Amount, 3, -1, -1, {Y::Sum, 34}},
    {B::Year, 0, "NETA C/IVA        ##,###,###.##", Cells::Amount, 3, -1, -1, {Y::Sum, 35}},
    {B::Year, 0, "+CORTESIAS        ##,###,###.##", Cells::Amount, 3, -1, -1, {Y::Sum, 36}},
    {B::Year, 0, "VENTA BRUT        ##,###,###.##", Cells::Amount, 3, -1, -1, {Y::Sum, 37}},
    {B::Year, 0, "DIAS/VENTA                 ####", Cells::Amount, 3, -1, -1, {Y::Sum, 38}},
    {B::Year, 0, "PROMED/DIA        ##,###,###.##", Cells::Amount, 3, -1, -1, {Y::Ratio, 37, 38}},
    {B::Year, 0, "%CORTESIAS        #,###,###.##%", Cells::Amount, 3, -1, -1, {Y::Share, 36, 37}},
};

// The 35-row forms: amount (rounded) and units and counts (as stored).
std::vector<BodyLine> body35(Cells cells, const char* daysPicture) {
  return {
      {B::Row, 32, "", cells, 4, 20},
      {B::Rule, 0, "", cells, 3, -1, 4},
      {B::Row, 33, "DIAS/VENTA", cells},
      {B::Row, 34, "PROMED/DIA", cells},
      {B::Row, 35, "%VAR/MES  ", Cells::Percent},
      {B::Rule, 0, "", cells, 3, -1, 8},
      {B::Annual, 0, "", cells, 3, -1, 4},
      {B::Year, 0, nullptr, cells, 3, -1, -1, {Y::Sum, 32}},
      {B::Year, 0, daysPicture, cells, 3, -1, -1, {Y::Sum, 33}},
      {B::Year, 0, "PROMED/DIA        ##,###,###.##", cells, 3, -1, -1, {Y::Ratio, 32, 33}},
  };
}
const std::vector<BodyLine> kBody35Amount = body35(Cells::Amount, "DIAS/VENTA        #############");
const std::vector<BodyLine> kBody35Units = body35(Cells::Whole, "DIAS/VENTA                 ####");
const std::vector<BodyLine> kBody35Cancellations = body35(Cells::Amount, "DIAS/VENTA                 ####");
const std::vector<BodyLine> kBody35HourCounts = body35(Cells::Whole, "DIAS/VENTA        #############");

// The last figure comes from monthAmount and monthCount in the arrays, not from row 32: that row
// holds ratios, and adding twelve ratios gives no year average.
const std::vector<BodyLine> kBodyAverages = {
    {B::Row, 32, "", Cells::Average, 4, 20},
    {B::Rule, 0, "", Cells::Amount, 3, -1, 4},
    {B::Row, 33, "DIAS/VENTA", Cells::Amount},
    {B::Row, 34, "%VAR/MES  ", Cells::Percent},
    {B::Rule, 0, "", Cells::Amount, 3, -1, 8},
    {B::Annual, 0, "", Cells::Amount, 3, -1, 4},
    {B::Year, 0, "DIAS/VENTA                 ####", Cells::Amount, 3, -1, -1, {Y::Sum, 33}},
    {B::Year, 0, "PROMED/DIA        ##,###,###.##", Cells::Amount, 3, -1, -1, {Y::MonthAverages}},
};

struct PrintoutShape {
  const std::vector<BodyLine>* body;
  Cells dayCells;
  bool rounded;
};

// The body points at a table of static lifetime, so the shape can be copied. UnitsCounts ignores
// asStored and is not rounded; None leaves the body null, and PrintAnnualAnalysis then prints
// nothing.
PrintoutShape shapeOf(const PrintoutView& v) {
  switch (v.form) {
    case PrintoutForm::Amount41: return {&kBody41, Cells::Amount, !v.asStored};
    case PrintoutForm::Amount35: return {&kBody35Amount, Cells::Amount, !v.asStored};
    case PrintoutForm::HourCancellations: return {&kBody35Cancellations, Cells::Amount, !v.asStored};
    case PrintoutForm::UnitsCounts: return {&kBody35Units, Cells::Whole, false};
    case PrintoutForm::HourCounts: return {&kBody35HourCounts, Cells::Whole, !v.asStored};
    case PrintoutForm::Averages: return {&kBodyAverages, Cells::Average, !v.asStored};
    case PrintoutForm::None: break;
  }
  return {nullptr, Cells::Amount, false};
}

class PageWriter {
 public:
  PageWriter(ReportProgram& p, const PrintoutShape& shape) : p_(p), pr_(p.ctx.printer), shape_(shape) {}

  void print() {
    heading();
    int counted = 0;
    for (int d = 1; d <= 31; ++d, ++counted) dayLine(d);
    for (const BodyLine& l : *shape_.body) {
      bodyLine(l);
      ++counted;
    }
    // A day or a table entry ends exactly one line, so the fill comes out right: for kBody41, 31 +
    // 22 = 53 lines are counted and 66 - 8 - 53 = 5 remain. An entry that printed two lines would
    // shift the next page on the continuous paper.
    PrintPageFill(pr_, kPrintoutPageLines - kPrintoutHeadingLines - counted);
  }

 private:
  // Applied to each month before any adding: twelve months of 0.004 give a year sum of 0 when
  // rounded and 0.048 as stored.
  double cell(double v) const { return shape_.rounded ? RoundHundredths(v) : v; }

  void heading() {
    // The location, entity and title below go on the line this call leaves open; PrintHeadingBox
    // then ends it.
    PrintHeadingTop(p_, "ANALISIS ANUAL");
    const PrintoutView& v = p_.spec.printout;
    if (v.heading == PrintHeading::Location) pr_.printAt(38, "LOC " + p_.report.selection.code);
    const Selection& sel = p_.report.selection;
    if (v.heading == PrintHeading::Entity) pr_.printAt(v.entityColumn, sel.code + " " + sel.name);
    if (v.heading == PrintHeading::HourRange) pr_.printAt(v.entityColumn, HourRangeText(sel));
    if (v.heading == PrintHeading::Waiter) {
      if (sel.first != 0) pr_.printAt(v.entityColumn, sel.code + " " + sel.name);
      else pr_.printAt(37, "GPO: " + sel.group);
    }
    pr_.printAt(v.titleColumn, p_.report.reportTitle);
    PrintHeadingBox(pr_);
  }

  void months(int record, Cells cells, int offset) {
    const WorkIndexRow row = p_.workIndex.read(record);
    for (int m = 1; m <= 12; ++m) {
      const double v = cell(row.monthValues[m - 1]);
      // The test follows the rounding, so 0.004 leaves the cell blank in a rounded form. With
      // offset 3, month 1 starts at column 13, the first inside its box cell, and December's ten
      // columns from 123 end at 132, the right edge of the box.
      if (v != 0) pr_.printAt(10 * m + offset, cellText(cells, v));
    }
  }

  void dayLine(int d) {
    // The printed day number comes from the row's label, not from d, so the work index must hold
    // it there as text.
    pr_.printAt(9, FormatUsing("##", val(p_.workIndex.read(d).rowLabel)));
    months(d, shape_.dayCells, 3);
    pr_.printLine();
  }

  double yearSum(int record) {
    double s = 0;
    for (double v : p_.workIndex.read(record).monthValues) s += cell(v);
    return s;
  }
  static double ratio(double a, double b) { return b != 0 ? a / b : 0; }

  // Ratios are taken between year sums, not by adding monthly averages: 3,000 over 30 days gives
  // 100. A zero divisor yields 0, so a year without sale days still prints its line.
  double figure(const YearFigure& f) {
    switch (f.kind) {
      case YearFigure::Sum: return yearSum(f.a);
      case YearFigure::Ratio: return ratio(yearSum(f.a), yearSum(f.b));
      case YearFigure::Share: return ratio(yearSum(f.a) * 100, yearSum(f.b));
      case YearFigure::MonthAverages: return YearAverageOfAverages(p_.arrays, YearAverageWithoutCount(p_));
    }
    return 0;
  }

  void bodyLine(const BodyLine& l) {
    PrintBodyMode(pr_, l.modeBefore);
    switch (l.kind) {
      case BodyLine::Row:
        pr_.print(l.text);
        months(l.record, l.cells, l.offset);
        break;
      case BodyLine::Rule: pr_.printAt(11, std::string(122, kSingle)); break;
      case BodyLine::Mode: break;
      case BodyLine::Annual: pr_.print("ANUAL"); break;
      case BodyLine::Year: {
        const PrintoutView& v = p_.spec.printout;
        // A null text marks the line whose picture depends on the report and its gross flag; a
        // given text is used as it stands.
        const char* picture = l.text ? l.text : p_.parameters.gross() ? v.firstYearLineGross : v.firstYearLineNet;
        pr_.print(FormatUsing(picture, figure(l.figure)));
        break;
      }
    }
    // Sent before the line ends but after its text, so a rule still prints in the earlier mode and
    // the rows below it in the new one.
    PrintBodyMode(pr_, l.modeAfter);
    // Every line ends here, also a TOT line without values: the page keeps its 66 lines.
    pr_.printLine();
  }

  ReportProgram& p_;
  Printer& pr_;
  PrintoutShape shape_;
};

}  // namespace

void PrintBodyMode(Printer& pr, int n) {
  if (n >= 0) pr.control(PrintMode(n));
}

void PrintHeadingTop(ReportProgram& p, const std::string& title) {
  Printer& pr = p.ctx.printer;
  const WorkdayFields& w = p.workday;
  pr.control(PrintMode(8));
  pr.printAt(5, std::string(73, kDouble));
  pr.printLine();
  pr.printAt(6, WorkDateHeading(w));
  pr.printAt(69, FormatUsing("HOJA: ###", p.report.pageNumber));
  pr.printLine();
  pr.control(PrintMode(40));
  pr.printAt(16, title);
  pr.printLine();
  pr.control(PrintMode(0));
  CentreFields centre{w.companyName, 73, 0};
  ComputeCentreColumn(centre);
  // The name is centred over the 73 columns of the top rule; that rule starts at column 5, so 4 is
  // added to move column 1 of the span there.
  pr.printAt(centre.centreColumn + 4, w.companyName);
  pr.printLine();
  pr.printAt(6, "SISTEMA KALVO");
}

void PrintHeadingBox(Printer& pr) {
  static constexpr const char* kMonthsUpper = "ENEFEBMARABRMAYJUNJULAGOSEPOCTNOVDIC";
  // Seven blanks, the day cell and twelve month cells of nine columns.
  auto boxLine = [](char left, const std::string& day, char between, const std::string& run, char right,
                    const char* months) {
    std::string s(7, ' ');
    s += left;
    s += day;
    for (int m = 0; m < 12; ++m) {
      s += between;
      // Three letters are picked by position, so m = 1 gives FEB between blanks, nine columns like
      // the run. With months given, run is ignored.
      s += months ? "   " + std::string(months + 3 * m, 3) + "   " : run;
    }
    s += right;
    return s;
  };
  pr.control(PrintMode(4));
  pr.printLine(" ");
  pr.printLine(boxLine(kDoubleTopLeft, std::string(3, kDouble), kDoubleDown, std::string(9, kDouble), kDoubleTopRight,
                       nullptr));
  pr.printLine(boxLine(kVertical, "DIA", kVertical, "", kVertical, kMonthsUpper));
  // The line is left open because the blank after the mode change ends it. The heading thus takes
  // 8 lines: four from PrintHeadingTop, its open fifth and the three of the box. Ending the line
  // here would make 9 and push the page past 66.
  pr.print(boxLine(kBottomLeft, std::string(3, kSingle), kUp, std::string(9, kSingle), kBottomRight, nullptr));
  pr.control(PrintMode(4));
  pr.printLine(" ");
}

void PrintAnnualAnalysis(ReportProgram& p) {
  const PrintoutShape shape = shapeOf(p.spec.printout);
  if (!shape.body) return;
  p.ctx.printer.printout([&] { PageWriter(p, shape).print(); });
}

}  // namespace klv
