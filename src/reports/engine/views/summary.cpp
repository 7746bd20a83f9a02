/*
 * Turns the month figures in the report arrays into the summary rows after day 31, and derives
 * year figures from those rows once they are in the work index. The summary functions write array
 * cells while the annual ones read the work index, so the rows have to be stored there in between.
 * Each summary fills all twelve averages before the variation, which compares a month with the one
 * before it.
 */
#include "reports/engine/views/summary.h"

#include "shared/rounding.h"

namespace klv {

// From 200 to 250 gives 50 / 200 * 100 = 25. A fall to 0 gives 0, not -100, and the month after an
// empty one also starts from 0.
MonthSeries<double> MonthVariation(const MonthSeries<double>& average) {
  MonthSeries<double> v{};
  for (int m = 1; m < 12; ++m) {
    double before = average[m - 1], now = average[m];
    v[m] = (before == 0 || now == 0) ? 0 : (now - before) / before * 100;
  }
  return v;
}

void ComputeAmountSummary41(ReportArrays& a, const ReportParameters& p, bool roundedTotalTest,
                            GrossNetChoice choice) {
  for (int m = 1; m <= 12; ++m) {
    const int i = m - 1;
    const double total = a.monthTotal[i];
    // When the test fails the cell keeps what it held, so arrays used a second time need row 32
    // cleared first. The same goes for row 39 in a month without sale days.
    if (roundedTotalTest ? RoundHundredths(total) != 0 : total != 0) a.cell(32, m) = total;
    // Under MonthTax the month's VAT is read here before the gross branch overwrites it. A second
    // run on the same arrays would find that VAT and treat the month as net.
    const bool gross = choice == GrossNetChoice::Flag ? p.gross() : a.monthTax[i] == 0;
    if (gross) {
      // A rate of -100 % would divide by zero: nothing is taken out then.
      const double divisor = p.taxRate / 100.0 + 1;
      // With total 1260, courtesies 100 and a rate of 16, the net is 1160 / 1.16 = 1000, the VAT
      // 160, the net with VAT 1160 and the gross 1260.
      a.monthNet[i] = (total - a.monthCourtesy[i]) / (divisor != 0 ? divisor : 1);
      a.monthTax[i] = total - a.monthCourtesy[i] - a.monthNet[i];
      a.monthNetWithTax[i] = total - a.monthCourtesy[i];
      a.monthGross[i] = total;
    } else {
      a.monthNet[i] = total;
      a.monthNetWithTax[i] = total + a.monthTax[i];
      a.monthGross[i] = a.monthNetWithTax[i] + a.monthCourtesy[i];
    }
    a.monthAverage[i] = a.monthDaysWithSale[i] != 0 ? a.monthGross[i] / a.monthDaysWithSale[i] : 0;
  }
  a.monthVariation = MonthVariation(a.monthAverage);
  for (int m = 1; m <= 12; ++m) {
    const int i = m - 1;
    a.monthCourtesyShare[i] = a.monthGross[i] != 0 ? a.monthCourtesy[i] / a.monthGross[i] * 100 : 0;
    a.cell(33, m) = a.monthNet[i];
    a.cell(34, m) = a.monthTax[i];
    a.cell(35, m) = a.monthNetWithTax[i];
    a.cell(36, m) = a.monthCourtesy[i];
    a.cell(37, m) = a.monthGross[i];
    a.cell(38, m) = a.monthDaysWithSale[i];
    if (a.monthDaysWithSale[i] != 0) a.cell(39, m) = a.monthAverage[i];
    a.cell(40, m) = a.monthVariation[i];
    a.cell(41, m) = a.monthCourtesyShare[i];
  }
}

void ComputeOneMeasureSummary35(ReportArrays& a, const OneMeasureOptions& options) {
  for (int m = 1; m <= 12; ++m) {
    const int i = m - 1;
    double total = a.monthTotal[i];
    // Only the average uses this gross; row 32 below still shows monthTotal. Without the option
    // monthGross is not touched.
    if (options.grossAverage) {
      a.monthGross[i] = options.grossAverage->gross() ? total : total + a.monthTax[i] + a.monthCourtesy[i];
      total = a.monthGross[i];
    }
    a.monthAverage[i] = a.monthDaysWithSale[i] != 0 ? total / a.monthDaysWithSale[i] : 0;
  }
  a.monthVariation = MonthVariation(a.monthAverage);
  for (int m = 1; m <= 12; ++m) {
    const int i = m - 1;
    a.cell(32, m) = options.roundedTotalTest && RoundHundredths(a.monthTotal[i]) == 0 ? 0 : a.monthTotal[i];
    a.cell(33, m) = a.monthDaysWithSale[i];
    a.cell(34, m) = a.monthAverage[i];
    a.cell(35, m) = a.monthVariation[i];
  }
}

void ComputeAverageSummary34(ReportArrays& a, SummaryLayout layout) {
  for (int m = 1; m <= 12; ++m) {
    const int i = m - 1;
    double amount = a.monthAmount[i];
    if (layout == SummaryLayout::Rows34Rounded) {
      // The month's ratio rounded takes the place of its amount in the average per day.
      if (a.monthCount[i] != 0) a.cell(32, m) = amount = RoundHundredths(amount / a.monthCount[i]);
    } else if (layout == SummaryLayout::Rows34Cards ? RoundHundredths(amount) != 0 : amount != 0) {
      a.cell(32, m) = a.monthCount[i] != 0 ? amount / a.monthCount[i] : amount;
    }
    // For amount 1000, count 3 and 10 days, Rows34Rounded divides 333.33 and gets 33.333, while
    // the other layouts divide 1000 and get 100. The variation follows from this average.
    a.monthAverage[i] = a.monthDaysWithSale[i] != 0 ? amount / a.monthDaysWithSale[i] : 0;
  }
  a.monthVariation = MonthVariation(a.monthAverage);
  for (int m = 1; m <= 12; ++m) {
    a.cell(33, m) = a.monthDaysWithSale[m - 1];
    a.cell(34, m) = a.monthVariation[m - 1];
  }
}

namespace {
struct LabelPair {
  const char* grid;
  const char* exportLabel;
};
constexpr LabelPair kRows41[] = {{"TOT", "TOTAL"},      {"VNE", "VENTA NETA"}, {"IVA", "IVA"},
                                 {"VNI", "NETA C/IVA"}, {"CYD", "CORTESIAS"},  {"VBR", "VENTA BRUTA"},
                                 {"DIA", "DIAS/VENTA"}, {"PRM", "PROMED/DIA"}, {"%VM", "%VAR/MES"},
                                 {"%CD", "%CORTESIAS"}};
constexpr LabelPair kRows35[] = {
    {"TOT", "TOTAL"}, {"DIA", "DIAS/VENTA"}, {"PRM", "PROMED/DIA"}, {"%VM", "%VAR/MES"}};
constexpr LabelPair kRows34[] = {{"PRM", "PROMED/DIA"}, {"DIA", "DIAS/VENTA"}, {"%VM", "%VAR/MES"}};
constexpr LabelPair kRows34Tot[] = {{"TOT", "PROMED/DIA"}, {"DIA", "DIAS/VENTA"}, {"%VM", "%VAR/MES"}};

// The tables are indexed by row - 32, so their order must match the rows the summaries write: row
// 37 of Rows41 is entry 5, VBR. A row outside the layout gives null, which the callers turn into
// an empty label.
const LabelPair* labelOf(SummaryLayout layout, int row) {
  const int i = row - 32;
  switch (layout) {
    case SummaryLayout::Rows41: return i >= 0 && i < 10 ? &kRows41[i] : nullptr;
    case SummaryLayout::Rows35: return i >= 0 && i < 4 ? &kRows35[i] : nullptr;
    case SummaryLayout::Rows34: return i >= 0 && i < 3 ? &kRows34[i] : nullptr;
    case SummaryLayout::Rows34Rounded:
    case SummaryLayout::Rows34Cards: return i >= 0 && i < 3 ? &kRows34Tot[i] : nullptr;
  }
  return nullptr;
}
}  // namespace

const char* SummaryRowLabel(SummaryLayout layout, int row) {
  const LabelPair* l = labelOf(layout, row);
  return l ? l->grid : "";
}
const char* SummaryExportLabel(SummaryLayout layout, int row) {
  const LabelPair* l = labelOf(layout, row);
  return l ? l->exportLabel : "";
}

// Weighted by count: 100 over 1 and 100 over 4 give 200 / 5 = 40, not the mean of 100 and 25.
double YearAverageOfAverages(const ReportArrays& a, bool amountWithoutCount) {
  double amount = 0, count = 0;
  for (int m = 0; m < 12; ++m) {
    amount += a.monthAmount[m];
    count += a.monthCount[m];
  }
  if (count == 0) return amountWithoutCount ? amount : 0;
  return amount / count;
}

namespace {
// Adds the months as stored, without the rounding that the printout may apply to each cell.
double rowSum(WorkIndex& index, long r) {
  double s = 0;
  for (double v : index.read(r).monthValues) s += v;
  return s;
}
}  // namespace

AnnualAmount41 ComputeAnnualAmount41(WorkIndex& index) {
  AnnualAmount41 y;
  y.net = rowSum(index, 33);
  y.tax = rowSum(index, 34);
  y.netWithTax = rowSum(index, 35);
  y.courtesy = rowSum(index, 36);
  y.gross = rowSum(index, 37);
  y.days = rowSum(index, 38);
  // Average and share are computed from the year sums, since rows 39 and 41 hold monthly ratios
  // that cannot be added.
  y.average = y.days != 0 ? y.gross / y.days : 0;
  y.courtesyShare = y.gross != 0 ? y.courtesy * 100 / y.gross : 0;
  return y;
}

AnnualOneMeasure ComputeAnnualOneMeasure(WorkIndex& index) {
  AnnualOneMeasure y;
  y.total = rowSum(index, 32);
  y.days = rowSum(index, 33);
  y.average = y.days != 0 ? y.total / y.days : 0;
  return y;
}

}  // namespace klv
