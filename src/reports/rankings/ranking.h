#pragma once
// The state of one ranking run and its routines: the three ranking lists
// written and sorted, merged into the ranking table, exported, browsed and
// printed. One RankingProgram serves every program of the catalog.
#include <array>
#include <memory>
#include <string>

#include "platform/context.h"
#include "reports/engine/model/export.h"
#include "reports/engine/model/program.h"
#include "reports/rankings/catalog.h"
#include "shared/dates.h"
#include "shared/frame.h"
#include "shared/indexsort.h"
#include "shared/printcount.h"
#include "shared/startup.h"

namespace klv {

// What the rankings take from the parameters record.
struct RankingParameters {
  std::string pluAmountFilter = " ";  // character 4 of optionFlags; "1" = only days with an amount
  std::string classTable = std::string(8, ' ');
  int printLimit = 0;    // most positions printed; 0 = all
  long recordCount = 0;  // pluCount or waiterCount
};

// The chosen sale date.
struct SaleDate {
  DateFields date;        // dateText yymmdd
  int month = 0, day = 0;
  std::string monthName;  // "Ene" to "Dic"
  std::string year;       // four digits
  // day "-" month name "-" year
  std::string shown() const { return date.dayText + "-" + monthName + "-" + year; }
  int lastSlot() const { return (month - 1) * 31 + day; }
};

// The three lists (0 day, 1 month to date, 2 year to date) once built.
struct RankingLists {
  std::array<long, 3> count{};
  std::array<double, 3> unitsTotal{}, amountTotal{};
  long tableLength = 0;  // positions of the table: the longest list
};

struct DaysWithSales {
  int daysWithSale = 0;
  int firstSaleSlot = 0;  // 0 when none
};

class RankingProgram {
 public:
  RankingProgram(ProgramContext& ctx, const RankingSpec& spec)
      : ctx(ctx), spec(spec), layout(entryLayout(spec.form->entity)) {}
  RankingProgram(const RankingProgram&) = delete;

  ProgramContext& ctx;
  const RankingSpec& spec;
  const RankingEntryLayout& layout;

  ProgramCommon common;
  RankingParameters parameters;
  SaleDate sale;
  char classLetter = ' ';
  std::string classTitle;  // 9 characters
  std::string exportName;  // up to 7 characters
  RankingLists lists;
  BrowseFields browse;
  PrintoutState printout;
  DaysWithSales days;
  ScreenTitleFields titles;
  SortKitCall sortKit = callSortKit;

  std::shared_ptr<RecordFile> totalsFile;      // VTATOT.KLV
  std::shared_ptr<RecordFile> parametersFile;  // TEMPLU.KLV
  std::shared_ptr<RecordFile> statsFile;       // VTAPLU.KLV or VTAXME.KLV
  std::shared_ptr<RecordFile> table;           // the ranking table on drive C:
  ExportFile exportFile;

  Screen& screen() { return ctx.screen; }
};

// "C:" and the file name.
std::string driveCName(const char* file);

// Opens the statistics and parameters files to read (a missing one reads as
// empty and is not created) and reads the parameters.
void OpenRankingFiles(RankingProgram& p);
// Record 1 of TEMPLU.KLV into the parameters (again after PARKLV).
void ReadRankingParameters(RankingProgram& p);

// Sets the date from a valid dateText: month, day, month name, four-digit year.
void TakeSaleDate(SaleDate& sale);
// The class letter and its title; the export name's first character.
void SetRankingClass(RankingProgram& p, char letter);

// The sort specification of list n (0 day, 1 month, 2 year).
std::string rankingSortSpecification(const RankingSpec& spec, int list);

// The whole build: export header, the three lists from the statistics file,
// their sort, the ranking table and the export rows, the "ANUAL" line and the
// totals row. The export file is in place when it returns.
void BuildRanking(RankingProgram& p);

// Days with sales up to the sale date, from VTATOT.KLV.
void CountDaysWithSales(RankingProgram& p);
// The printout (F1, or at once unattended): a fresh printout each time.
void PrintRankingReport(RankingProgram& p);

// The browse of the ranking table (ends when the user leaves it).
void RunRankingBrowse(RankingProgram& p);
void PaintRankingPage(RankingProgram& p);
void ShowRankingDetail(RankingProgram& p);
void ShowRankingTotals(RankingProgram& p);

}  // namespace klv
