#pragma once
// The annual sales statistics of the whole restaurant: E01KLV (export file,
// work index, browse, F1 printout) and VTAKLV (a menu of report kinds printed
// at once with progress). The day value is the unrounded sum of the day's
// sales amounts; each month is computed as gross or net from its own VAT.
#include <array>
#include <functional>

#include "platform/context.h"
#include "reports/engine/model/program.h"

namespace klv {

inline constexpr int kStatisticsRows = 41;

// Labels of row r (1 to 41): in the grid and work index, in the export file,
// and in the printout ("" for the TOT row).
std::string StatisticsRowLabel(int row);
std::string StatisticsExportLabel(int row);
const char* StatisticsPrintLabel(int row);

// Day d (1 to 31) of every month of VTATOT.KLV into the report arrays: the
// day's cell, days with a sale, month total, VAT and courtesies.
void AccumulateStatisticsDay(ReportProgram& p, int day);
// Rows 32 to 41 from the monthly sums, gross or net month by month.
void ComputeStatisticsSummary(ReportProgram& p);

// Where the printout takes its rows from, and what it does before each day
// line and after the last (VTAKLV builds the analysis as it prints).
struct StatisticsRows {
  std::function<std::array<double, 12>(int row)> values;
  std::function<void(int day)> beforeDay;
  std::function<void()> afterDays;
};
// The one-page printout under p.report.reportTitle.
void PrintSalesStatistics(ReportProgram& p, const StatisticsRows& rows);

// E01KLV: the main flow and the browse window's painter.
void RunSalesStatistics(ReportProgram& p);
void ShowSalesStatisticsGrid(ReportProgram& p);

// VTAKLV: the menu screen and the prompt cycle (the main flow).
void DrawStatisticsMenu(ReportProgram& p);
void RunStatisticsPrintout(ReportProgram& p);

}  // namespace klv
