#pragma once
// The annual-analysis reports as data: one ReportSpec per program that this
// engine runs, written with designated initializers, holding everything in
// which the program differs from the others (start-up family, texts, entity
// axis, day source, work index, layout and views). The option number and the
// error handler's form come from the program registry (shared/programs.h).
//
// Adding a report:
// - on an existing axis and day source: one ReportSpec row in
//   model/catalog.cpp, a row in the program registry (option, handler form,
//   menu place) and a nine-line main in programs/;
// - on a new axis: first a row of the axis table (model/axes.cpp: prompt,
//   lookup, export mark and heading, the cells or records the selection adds);
// - on a new measure or file: first a day source (model/daysource.h: file,
//   field, precision, rounding, extras).
#include <cstddef>
#include <span>
#include <string_view>

#include "reports/engine/model/axes.h"
#include "reports/engine/model/daysource.h"
#include "shared/programs.h"

namespace klv {

// Families of the report start-up: the extra file the start-up opens.
enum class StartFamily { Amount, Waiter, Plu, Averages, UnitsCounts, NoOption, Hours };
// What the start-up takes from the parameters record.
enum class ParameterUse { GrossNetAndTax, GrossNetTaxAndWaiterCount, GrossNetTaxAndPluCount, TaxOnly, Nothing };

// A report's start-up form; its rows are those of the report's layout.
struct ReportStart {
  StartFamily family = StartFamily::Amount;
  ParameterUse parameters = ParameterUse::GrossNetAndTax;
  bool singles = false;  // matrix and export in single precision (units and counts)
};
namespace start {
inline constexpr ReportStart kAmount{StartFamily::Amount, ParameterUse::GrossNetAndTax};
inline constexpr ReportStart kWaiter{StartFamily::Waiter, ParameterUse::GrossNetTaxAndWaiterCount};
inline constexpr ReportStart kPlu{StartFamily::Plu, ParameterUse::GrossNetTaxAndPluCount};
inline constexpr ReportStart kAverages{StartFamily::Averages, ParameterUse::Nothing};
inline constexpr ReportStart kUnitsCounts{StartFamily::UnitsCounts, ParameterUse::Nothing, true};
inline constexpr ReportStart kHours{StartFamily::Hours, ParameterUse::GrossNetAndTax};
inline constexpr ReportStart kNoOption{StartFamily::NoOption, ParameterUse::GrossNetAndTax};
inline constexpr ReportStart kNoOptionTaxOnly{StartFamily::NoOption, ParameterUse::TaxOnly};
}  // namespace start

// Value type of a work index. Int32: whole numbers in 32-bit signed
// little-endian integers, the form the count reports write.
enum class IndexValue { Double, Single, Int16, Int32 };

struct WorkIndexForm {
  const char* dosName = "";  // on drive C:
  IndexValue value = IndexValue::Double;
};
inline constexpr WorkIndexForm kE01Index{"C:E01IND.KLV", IndexValue::Double};
inline constexpr WorkIndexForm kE02Index{"C:E02IND.KLV", IndexValue::Single};
inline constexpr WorkIndexForm kE03Index{"C:E03IND.KLV", IndexValue::Int16};
inline constexpr WorkIndexForm kE04Index{"C:E04IND.KLV", IndexValue::Int16};
inline constexpr WorkIndexForm kE05Index{"C:E05IND.KLV", IndexValue::Int16};
inline constexpr WorkIndexForm kE06Index{"C:E06IND.KLV", IndexValue::Double};
inline constexpr WorkIndexForm kE07Index{"C:E07IND.KLV", IndexValue::Double};
// The count reports' indexes as they write them: whole numbers wide enough for
// a month above 32767 checks, notes or customers (51-byte records).
inline constexpr WorkIndexForm kE03WholeIndex{"C:E03IND.KLV", IndexValue::Int32};
inline constexpr WorkIndexForm kE04WholeIndex{"C:E04IND.KLV", IndexValue::Int32};
inline constexpr WorkIndexForm kE05WholeIndex{"C:E05IND.KLV", IndexValue::Int32};

// Forms of the grid painter: which rows show decimals, and how.
enum class GridForm {
  Doubles41,  // rows 40 and 41 with one decimal; " *****" above 999999
  Doubles35,  // row 35 with one decimal; " *****" above 999999
  Rounded35,  // as Doubles35, and a value that rounds to 0 at hundredths is blank
  Averages,   // "######" everywhere
  Singles,    // row 35 with two decimals
  Integers,   // row 35 with two decimals
};

// Summary rows after day 31.
// Rows34Rounded: the averages over entity records (the hours): TOT the
// month's amount per count rounded to hundredths (0 without a count), the
// month's average per day from it; the year's average the amount itself
// when there is no count.
// Rows34Cards: the averages over waiter cards: TOT the month's amount per
// count, unrounded (the amount itself without a count, 0 where the amount
// rounds to 0 at hundredths); the year's average the amount itself when
// there is no count.
enum class SummaryLayout { Rows41, Rows35, Rows34, Rows34Rounded, Rows34Cards };

// Forms of the three browse views (F9, F10, F1); the views read only the work
// index and the program values their form names.
enum class AnnualTotalsForm { None, Totals, Averages };
// Older: the older builds' gross-or-net form, values as stored, the heading
// ending in " Dia  VtaProm  Vmes" and no red for a fall.
enum class MonthlySummaryForm { None, Rows41, GrossOrNet, Rounded, Unrounded, Integers, Averages, Older };
// HourCancellations: the 35-row amount form with the days line of the units
// form, as the cancellation reports print it. HourCounts: the 35-row form of
// whole numbers with the amount form's days line (the hour reports' units
// and counts, the waiter reports' counts).
enum class PrintoutForm { None, Amount41, Amount35, HourCancellations, UnitsCounts, HourCounts, Averages };
// HourRange: "HORA: 07 a 10" (or "HORA: 07") at the entity column. Waiter:
// the waiter's number and short name at entityColumn, or "GPO: " and the
// group at column 37.
enum class PrintHeading { Totals, Location, Entity, HourRange, Waiter };

struct AnnualTotalsView {
  AnnualTotalsForm form = AnnualTotalsForm::None;
  const char* caption = "";
  int captionColumn = 0;
};
struct MonthlySummaryView {
  MonthlySummaryForm form = MonthlySummaryForm::None;
  const char* heading = "";      // the 35-row and averages forms
  const char* daysOverflow = "";  // "***" or " **"
};
struct PrintoutView {
  PrintoutForm form = PrintoutForm::None;
  PrintHeading heading = PrintHeading::Totals;
  int titleColumn = 53;
  const char* firstYearLineGross = "";  // the 35-row forms' first annual line
  const char* firstYearLineNet = "";
  int entityColumn = 36;  // entity heading: where the code and short name go
  bool asStored = false;  // values printed as the work index holds them, not rounded first
};

// The waiter reports' dialogue: whether F1 at the number prompt asks a waiter
// group, and the group the group prompt offers at a restart (00, or the last
// one typed).
enum class WaiterGroups { None, OfferGroup00, OfferLastGroup };
struct WaiterDialogue {
  WaiterGroups groups = WaiterGroups::None;
  const char* groupExportName = "";  // its characters 4 and 5 take the group
  // The legends after the export name's first five characters on the name
  // prompt's help line.
  const char* waiterLegend = "";
  const char* groupLegend = "";
};

// The main flow a program runs after its start-up; the start-up resolves it
// (flows/start.cpp), so that this table names the flows without depending on
// them. Annual: the annual analysis (flows/flow.h); HourRange and OneHour:
// the hour reports (flows/hours.h); Waiter: the waiter reports
// (flows/waiters.h); UnattendedTotals: VT1KLVX (flows/unattended.h);
// SalesStatistics and StatisticsPrintout: E01KLV and VTAKLV
// (flows/statistics.h). A new flow: a value here and its case there.
enum class ReportFlow { Annual, HourRange, OneHour, Waiter, UnattendedTotals, SalesStatistics, StatisticsPrintout };

// One annual-analysis report: everything in which it differs from the others.
struct ReportSpec {
  const char* program = "";
  ProgramBuild build = ProgramBuild::Current;
  ReportFlow flow = ReportFlow::Annual;
  ReportStart start = {};
  // Screen and export texts (UTF-8; converted to code page 437 where used).
  const char* screenTitle = "ANALISIS DE VENTAS";
  const char* subtitleGross = "";
  const char* subtitleNet = "";
  const char* reportTitleGross = "";
  const char* reportTitleNet = "";
  const char* defaultExportName = "";
  int exportNameWidth = 6;  // the name field (row 12 of an entity report ends at column 40)
  int exportCodeAt = 0;     // where the code goes into the name; 0: the axis's position
  // Help line of the export-name prompt: the whole line without an entity; with
  // an entity, the text after the first three characters of the export name.
  const char* exportHelp = "";
  Axis axis = Axis::Totals;
  DaySource day = {};
  bool totalRowRoundedTest = false;  // TOT set only when the month's total rounded to hundredths is not 0
  WorkIndexForm workIndex = {};
  SummaryLayout layout = SummaryLayout::Rows41;
  GridForm grid = GridForm::Doubles41;
  const char* measureWord = "";  // annual line of the 35-row reports ("UNIDADES")
  AnnualTotalsView annualTotals = {};
  MonthlySummaryView monthlySummary = {};
  PrintoutView printout = {};
  bool namesFileMessage = false;  // names panel: a missing ASC-B runs MGPKLV
  // The build screen's column heading ends in one blank, which covers the top
  // right corner of the names panel.
  bool headingCoversPanel = false;
  WaiterDialogue waiter = {};  // the waiter axis
};

// Rows of the annual matrix of a layout: 31 days and the summary rows.
constexpr int layoutRows(SummaryLayout l) {
  return l == SummaryLayout::Rows41 ? 41 : l == SummaryLayout::Rows35 ? 35 : 34;
}

// The report entry of a program run by this engine; nullptr when there is none.
const ReportSpec* findReportSpec(std::string_view program, ProgramBuild build = ProgramBuild::Current);
// The same, for a program that must have one (a program's main).
const ReportSpec& reportSpec(std::string_view program, ProgramBuild build = ProgramBuild::Current);
// Every entry (for tests and listings).
std::span<const ReportSpec> reportSpecs();

}  // namespace klv
