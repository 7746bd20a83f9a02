#include "reports/engine/views/windows.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "reports/engine/views/summary.h"
#include "shared/dates.h"
#include "shared/frame.h"
#include "shared/using.h"

namespace klv {

namespace {

// Limits held in single precision, as the programs compare them.
constexpr double kPercentLimit = static_cast<double>(999.9f);
constexpr double kAverageLimit = static_cast<double>(99999.99f);
constexpr double kWholeLimit = 99999999;

// How a column of the monthly summary sets its colour.
enum class CellColour {
  Current,    // whatever is set (15 on 7 before the first variation column)
  Variation,  // 4 on 7 below 0, else 15 on 7; an overflow keeps the last colour
  White,      // always 15 on 7
};

struct SummaryColumn {
  int record;
  int column;
  const char* picture;
  double limit;          // above it the overflow text is written instead
  const char* overflow;  // nullptr: the form's days overflow text
  CellColour colour;
  int room;  // columns up to the next column or the window's edge
};

// The columns of the window's forms (the days column's overflow text comes
// from the report's view). A value that its picture cannot hold in the room
// (a negative one below the field, a year sum) takes the overflow text too.
constexpr SummaryColumn kColumns35[] = {
    {32, 29, "########", kWholeLimit, "********", CellColour::Current, 9},
    {33, 38, "###", kWholeLimit, nullptr, CellColour::Current, 4},
    {34, 42, "########", kWholeLimit, "********", CellColour::Current, 9},
    {35, 51, "###.#", kPercentLimit, "*****", CellColour::Variation, 5},
};
constexpr SummaryColumn kColumns41[] = {
    {33, 8, "########", kWholeLimit, "********", CellColour::Current, 9},
    {34, 17, "########", kWholeLimit, "********", CellColour::Current, 9},
    {35, 26, "########", kWholeLimit, "********", CellColour::Current, 9},
    {36, 35, "########", kWholeLimit, "********", CellColour::Current, 9},
    {37, 44, "########", kWholeLimit, "********", CellColour::Current, 9},
    {38, 53, " ##", 99, " **", CellColour::Current, 4},
    {39, 57, "########", kWholeLimit, "********", CellColour::Current, 9},
    {40, 66, "###.#", kPercentLimit, "*****", CellColour::Variation, 6},
    {41, 72, "###.#", kPercentLimit, "*****", CellColour::White, 5},
};
constexpr SummaryColumn kColumnsAverages[] = {
    {32, 33, "#####.##", kAverageLimit, "********", CellColour::Current, 9},
    {33, 42, "###", kWholeLimit, nullptr, CellColour::Current, 4},
    {34, 46, "###.#", kPercentLimit, "*****", CellColour::Variation, 5},
};

// Where a form of the monthly summary window stands.
struct SummaryFrame {
  BoxFields raised, sunken;
  int labelColumn;       // heading, month names and the year line's label
  const char* yearLabel;
};

bool roundsCells(MonthlySummaryForm f) {
  return f == MonthlySummaryForm::Rows41 || f == MonthlySummaryForm::GrossOrNet ||
         f == MonthlySummaryForm::Rounded || f == MonthlySummaryForm::Averages;
}

const char* overflowOf(const ReportProgram& p, const SummaryColumn& c) {
  return c.overflow ? c.overflow : p.spec.monthlySummary.daysOverflow;
}

// Writes one column for the twelve months; returns the year sum of its cells.
// Cells are held in doubles: a single of the work index prints as the double it converts to.
double showColumn(ReportProgram& p, const SummaryColumn& c, bool round) {
  const bool fallInWhite = p.spec.monthlySummary.form == MonthlySummaryForm::Older;
  Screen& s = p.screen();
  const WorkIndexRow row = p.workIndex.read(c.record);
  double sum = 0;
  for (int m = 1; m <= 12; ++m) {
    double v = row.monthValues[m - 1];
    if (round) v = RoundHundredths(v);
    if (v == 0) continue;
    sum += v;
    if (c.colour == CellColour::White) s.color(15, 7);
    const auto text = v > c.limit ? std::nullopt : FormatUsingWithin(c.picture, v, static_cast<std::size_t>(c.room));
    if (!text) {
      s.printAt(8 + m, c.column, overflowOf(p, c));
      continue;
    }
    if (c.colour == CellColour::Variation) s.color(v < 0 && !fallInWhite ? 4 : 15, 7);
    s.printAt(8 + m, c.column, *text);
  }
  return sum;
}

// A figure of the year line under column c, written only when it is not 0;
// one that would reach the next column shows the column's overflow text.
void yearFigure(ReportProgram& p, const SummaryColumn& c, const char* picture, double v) {
  if (v == 0) return;
  p.screen().printAt(22, c.column,
                     FormatUsingWithin(picture, v, static_cast<std::size_t>(c.room)).value_or(overflowOf(p, c)));
}

double ratio(double a, double b) { return b != 0 ? a / b : 0; }


}  // namespace

void ShowAnnualTotals(ReportProgram& p) {
  const AnnualTotalsView& v = p.spec.annualTotals;
  if (v.form == AnnualTotalsForm::None) return;
  Screen& s = p.screen();
  const bool averages = v.form == AnnualTotalsForm::Averages;
  const WorkIndexRow row = p.workIndex.read(32);
  DrawRaisedBox(s, BoxFields{9, 24, 9, 32});
  DrawSunkenBox(s, BoxFields{10, 28, 6, 10});
  DrawSunkenBox(s, BoxFields{10, 45, 6, 10});
  s.color(0, 7);
  for (int m = 1; m <= 6; ++m) {
    s.printAt(10 + m, 25, MonthAbbrev(m));
    s.printAt(10 + m, 42, MonthAbbrev(m + 6));
  }
  s.printAt(18, v.captionColumn, v.caption);
  s.color(15, 7);
  // A value too wide for its cell (the inner box's ten columns; the year
  // figure's up to the window's edge) shows asterisks across its picture.
  auto within = [](const char* picture, double v, std::size_t room) {
    return FormatUsingWithin(picture, v, room).value_or(OverflowText(picture));
  };
  const char* picture = averages ? "###,###.##" : "##,###,###";
  double year = 0;
  for (int m = 1; m <= 12; ++m) {
    const double value = row.monthValues[m - 1];
    year += value;
    s.printAt(m <= 6 ? 10 + m : 4 + m, m <= 6 ? 29 : 46, within(picture, value, 10));
  }
  if (averages)
    s.printAt(18, 46, within("###,###.##", YearAverageOfAverages(p.arrays, YearAverageWithoutCount(p)), 11));
  else
    s.printAt(18, 45, within("###,###,###", year, 12));
}

std::string MonthlySummaryHeading(const MonthlySummaryView& v, bool gross) {
  switch (v.form) {
    case MonthlySummaryForm::Rows41:
      return cp("Mes  VtaNeta      Iva  Vta+Iva Cortesía VtaBruta Dia  VtaProm  Vmes %Cort");
    case MonthlySummaryForm::GrossOrNet:
      return std::string("Mes  ") + (gross ? "VtaBrut" : "VtaNeta") + " Dia   Promed  Vmes";
    case MonthlySummaryForm::Older:
      return std::string("Mes  ") + (gross ? "VtaBrut" : "VtaNeta") + " Dia  VtaProm  Vmes";
    default: return v.heading;
  }
}

void ShowMonthlySummary(ReportProgram& p) {
  const MonthlySummaryForm form = p.spec.monthlySummary.form;
  if (form == MonthlySummaryForm::None) return;
  Screen& s = p.screen();

  static const SummaryFrame kFrame35{{6, 24, 16, 32}, {8, 28, 12, 27}, 25, "Tot"};
  static const SummaryFrame kFrame41{{6, 3, 16, 74}, {8, 7, 12, 69}, 4, "Tot"};
  static const SummaryFrame kFrameAverages{{6, 28, 16, 23}, {8, 32, 12, 18}, 29, "Prm"};
  const SummaryFrame& f = form == MonthlySummaryForm::Rows41     ? kFrame41
                          : form == MonthlySummaryForm::Averages ? kFrameAverages
                                                                 : kFrame35;
  DrawRaisedBox(s, f.raised);
  DrawSunkenBox(s, f.sunken);
  s.color(0, 7);
  s.printAt(7, f.labelColumn, MonthlySummaryHeading(p.spec.monthlySummary, p.parameters.gross()));
  for (int m = 1; m <= 12; ++m) s.printAt(8 + m, f.labelColumn, MonthAbbrev(m));
  s.printAt(22, f.labelColumn, f.yearLabel);

  const bool round = roundsCells(form);
  s.color(15, 7);
  std::vector<double> sums;
  auto showAll = [&](const auto& columns) {
    for (const SummaryColumn& c : columns) sums.push_back(showColumn(p, c, round));
  };

  if (form == MonthlySummaryForm::Rows41) {
    showAll(kColumns41);
    s.color(15, 7);
    // VNE, IVA, VNI, CYD and VBR, the days, the average per day and the courtesy share.
    for (int i = 0; i < 5; ++i) yearFigure(p, kColumns41[i], "########", sums[i]);
    yearFigure(p, kColumns41[5], "###", sums[5]);
    yearFigure(p, kColumns41[6], "########", ratio(sums[4], sums[5]));
    yearFigure(p, kColumns41[8], "###.#", ratio(sums[3] * 100, sums[4]));
  } else if (form == MonthlySummaryForm::Averages) {
    showAll(kColumnsAverages);
    s.color(15, 7);
    yearFigure(p, kColumnsAverages[0], "#####.##", YearAverageOfAverages(p.arrays, false));
    yearFigure(p, kColumnsAverages[1], "###", sums[1]);
  } else {
    showAll(kColumns35);
    s.color(15, 7);
    yearFigure(p, kColumns35[0], "########", sums[0]);
    yearFigure(p, kColumns35[1], "###", sums[1]);
    yearFigure(p, kColumns35[2], "########", ratio(sums[0], sums[1]));
  }
  p.browse.gridHeaderPending = 1;
}

}  // namespace klv
