#pragma once
// The summary rows after day 31 and the annual figures of the export file.
#include "reports/engine/model/program.h"
#include "shared/rounding.h"

namespace klv {

// %VM from the monthly averages: 0 in January and wherever either average is 0.
MonthSeries<double> MonthVariation(const MonthSeries<double>& average);

// How a month's net and gross are computed: by the gross/net flag for the
// whole year, or month by month from the month's VAT (a month without VAT is
// taken as gross, its VAT taken out at taxRate).
enum class GrossNetChoice { Flag, MonthTax };

// Rows 32 to 41 of the amount analysis (TOT VNE IVA VNI CYD VBR DIA PRM %VM
// %CD) from monthTotal, monthTax, monthCourtesy and monthDaysWithSale.
// roundedTotalTest: TOT is set only when the month's total rounded to
// hundredths is not 0 (the interactive report); otherwise when it is not 0.
void ComputeAmountSummary41(ReportArrays& a, const ReportParameters& p, bool roundedTotalTest,
                            GrossNetChoice choice = GrossNetChoice::Flag);

// Rows 32 to 35 of the one-measure reports (TOT DIA PRM %VM) from monthTotal
// and monthDaysWithSale.
struct OneMeasureOptions {
  bool roundedTotalTest = false;  // TOT left 0 where the month's total rounds to 0 at hundredths
  // PRM over the month's gross: the total in gross mode, else the total with
  // the month's VAT and courtesies (monthTax, monthCourtesy) added.
  const ReportParameters* grossAverage = nullptr;
};
void ComputeOneMeasureSummary35(ReportArrays& a, const OneMeasureOptions& options = {});

// Rows 32 to 34 of the averages reports (PRM DIA %VM) from monthAmount,
// monthCount and monthDaysWithSale. PRM is the month's amount per count (the
// amount itself when the count is 0); %VM follows the amount per day with a
// sale. Rows34Rounded and Rows34Cards: as their layouts say.
void ComputeAverageSummary34(ReportArrays& a, SummaryLayout layout = SummaryLayout::Rows34);

// The year's amount per count of the averages reports; without any count 0,
// or with amountWithoutCount the year's amount itself.
double YearAverageOfAverages(const ReportArrays& a, bool amountWithoutCount);

// Whether the report's year average is its amount when there is no count
// (the year's count taken as 1).
inline bool YearAverageWithoutCount(const ReportProgram& p) {
  return p.spec.layout == SummaryLayout::Rows34Rounded || p.spec.layout == SummaryLayout::Rows34Cards;
}

// Labels of the summary rows: in the grid and work index, and in the export file.
const char* SummaryRowLabel(SummaryLayout layout, int row);
const char* SummaryExportLabel(SummaryLayout layout, int row);

// Annual figures of the amount analysis, from work-index rows 33 to 38.
struct AnnualAmount41 {
  double net = 0, tax = 0, netWithTax = 0, courtesy = 0, gross = 0, days = 0, average = 0, courtesyShare = 0;
};
AnnualAmount41 ComputeAnnualAmount41(WorkIndex& index);

// Annual figures of the 35-row reports, from work-index rows 32 and 33.
struct AnnualOneMeasure {
  double total = 0, days = 0, average = 0;
};
AnnualOneMeasure ComputeAnnualOneMeasure(WorkIndex& index);

}  // namespace klv
