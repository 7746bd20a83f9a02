#pragma once
// The annual matrix of a report (a row per day and summary row, a column per
// month) and the month series that the day sources fill and the summary rows,
// views and printouts read.
#include <array>
#include <string>
#include <vector>

namespace klv {

template <class T>
using MonthSeries = std::array<T, 12>;  // month m at [m - 1]

// The three-character label of day row d ("  1" to " 31").
std::string DayRowLabel(int day);

struct ReportArrays {
  int rowCount = 0;
  std::vector<MonthSeries<double>> annualMatrix;  // row r at [r - 1]
  std::vector<std::string> rowLabels;
  MonthSeries<double> monthTotal{}, monthTax{}, monthCourtesy{}, monthNet{}, monthNetWithTax{}, monthGross{};
  MonthSeries<float> monthDaysWithSale{};
  MonthSeries<double> monthAverage{}, monthVariation{}, monthCourtesyShare{};
  // The averages reports: per month the rounded amounts and the divisor counts.
  MonthSeries<double> monthAmount{};
  MonthSeries<float> monthCount{};

  // Every series 0, every label three blanks, every cell 0.
  void clear(int rows);
  double& cell(int row, int month) { return annualMatrix.at(row - 1).at(month - 1); }
  double cell(int row, int month) const { return annualMatrix.at(row - 1).at(month - 1); }
};

}  // namespace klv
