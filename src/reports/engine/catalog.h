#pragma once
// The annual-analysis reports as data: the start-up form and option number of
// every report program, and one ReportSpec per program that this engine runs
// (prompts, captions, default export name, work index and views).
#include <cstddef>
#include <string_view>

namespace klv {

class ReportProgram;

// Families of the report start-up.
enum class StartFamily { Amount, Waiter, Plu, Averages, UnitsCounts, NoOption };
// What the start-up takes from the parameters record.
enum class ParameterUse { GrossNetAndTax, GrossNetTaxAndWaiterCount, GrossNetTaxAndPluCount, TaxOnly, Nothing };

// One row of the start-up table: every annual-analysis report program. The
// form of its error handler is the shared library's table (handlerFormOf).
struct ProgramStart {
  const char* program;
  int optionNumber;  // 0: the program asks no option password
  StartFamily family;
  int rowCount;      // rows of the annual matrix
  bool singles;      // matrix in single precision (units and counts)
  ParameterUse parameters;
};

// The start-up row of a program; nullptr when the name is not a report program.
const ProgramStart* findProgramStart(std::string_view program);
// The whole table (for tests and listings).
const ProgramStart* programStarts(std::size_t& count);

// Value type of a work index. Int32: whole numbers in 32-bit signed
// little-endian integers, the form the count reports write.
enum class IndexValue { Double, Single, Int16, Int32 };

struct WorkIndexForm {
  const char* dosName;  // on drive C:
  IndexValue value;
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

// The entity asked before the export name.
enum class EntityPrompt { None, Location, SuperCategory };

// Forms of the grid painter: which rows show decimals, and how.
enum class GridForm {
  Doubles41,  // rows 40 and 41 with one decimal; " *****" above 999999
  Doubles35,  // row 35 with one decimal; " *****" above 999999
  Averages,   // "######" everywhere
  Singles,    // row 35 with two decimals
  Integers,   // row 35 with two decimals
};

// Summary rows after day 31.
enum class SummaryLayout { Rows41, Rows35, Rows34 };

// Forms of the three browse views (F9, F10, F1); the views read only the work
// index and the program values their form names.
enum class AnnualTotalsForm { None, Totals, Averages };
enum class MonthlySummaryForm { None, Rows41, GrossOrNet, Rounded, Unrounded, Integers, Averages };
// HourCancellations: the 35-row amount form with the days line of the units
// form, as the cancellation reports print it.
enum class PrintoutForm { None, Amount41, Amount35, HourCancellations, UnitsCounts, Averages };
enum class PrintHeading { Totals, Location, Entity };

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

// The main flow a program runs after its start-up.
using MainFlow = void (*)(ReportProgram&);

// How the day value is made from the statistics record, and the summary rows.
enum class Measure {
  SalesAmount41,  // salesAmount, VAT and courtesies: the 41-row amount analysis
  SalesAmount35,  // salesAmount cells alone (35 rows in double precision)
  CancelledAmount,  // cancelledAmount cells alone, as stored (35 rows in double precision)
  // One measure summed in single precision (35 rows).
  SalesUnits,      // salesUnits cells
  CancelledUnits,  // cancelledUnits cells
  Checks,      // checks by location
  Notes,       // notes by location
  Customers,   // customers by location
  // The day's rounded salesAmount divided by a count (34 rows).
  AmountPerCustomer,
  AmountPerCheck,
};
// Rounding of the day's amount to hundredths.
enum class DayRounding {
  EachCell,  // every cell before it is added (the whole restaurant)
  DaySum,    // the day's sum once (one location)
  None,
};

// One annual-analysis report: everything in which it differs from the others.
struct ReportSpec {
  const char* program;
  MainFlow flow;
  // Screen and export texts (UTF-8; converted to code page 437 where used).
  const char* screenTitle;
  const char* subtitleGross;
  const char* subtitleNet;
  const char* reportTitleGross;
  const char* reportTitleNet;
  const char* defaultExportName;
  // Help line of the export-name prompt: the whole line without an entity; with
  // an entity, the text after the first three characters of the export name.
  const char* exportHelp;
  EntityPrompt entity;
  Measure measure;
  DayRounding dayRounding;
  bool totalRowRoundedTest;  // TOT set only when the month's total rounded to hundredths is not 0
  WorkIndexForm workIndex;
  SummaryLayout layout;
  GridForm grid;
  const char* measureWord;  // annual line of the 35-row reports ("UNIDADES")
  AnnualTotalsView annualTotals;
  MonthlySummaryView monthlySummary;
  PrintoutView printout;
  bool namesFileMessage = false;  // names panel: a missing ASC-B runs MGPKLV
  // The build screen's column heading ends in one blank, which covers the top
  // right corner of the names panel.
  bool headingCoversPanel = false;
};

// The report entry of a program run by this engine; nullptr when there is none.
const ReportSpec* findReportSpec(std::string_view program);
// The same, for a program that must have one (a program's main).
const ReportSpec& reportSpec(std::string_view program);

}  // namespace klv
