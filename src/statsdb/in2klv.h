#pragma once
// The sales interface run: the day file's sale date, the year filter, the
// progress box and the accumulation of the day. IN2KLV (started by ADAKLV,
// which draws the box) and the day-close run INTKLV (no filter, draws the box
// itself) are the same run configured differently.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/context.h"
#include "shared/errorhandler.h"
#include "shared/messages.h"
#include "statsdb/accumulate.h"
#include "statsdb/statslock.h"

namespace klv {

// The sale date of a day file: the header's saleDate (mmddyy), else its
// creationDate, whichever passes the date check first.
struct SaleDate {
  int month = 0, day = 0;
  std::string mmddyy;       // as the header holds it
  std::string monthAbbrev;  // "Ene" .. "Dic"
  std::string year;         // four digits, pivot 80
  DaySlot slot() const { return DaySlot::of(month, day); }
  std::string yy() const { return mmddyy.substr(4, 2); }
  // day, "-", month abbreviation, "-", four-digit year.
  std::string display() const;
};
std::optional<SaleDate> ReadSaleDate(const Record& header);

// The progress box: colours 7 on 0, cleared screen, sunken box (7,28) of 5 x 21
// with "INTERFASE DE VENTAS", "Acumula estadística" and "Venta  ".
void DrawInterfaceBox(Screen& s);
// The sale date at (11,38) in 15 on 7.
void ShowSaleDate(Screen& s, const SaleDate& date);

struct SalesInterfaceConfig {
  bool yearFilter = true;  // IN2KLV: refuse a day of another year than VALANO.KLV's
  bool drawBox = false;    // INTKLV: draws the progress box itself
  AccumulateConfig accumulate;
};

// Why a run did not accumulate its day.
enum class DayRefusal { None, NoDayFile, EmptyDayFile, NoSaleDate, OtherYear, DatabaseBusy };

// Exit status of a run that accumulated nothing (no sale date, another year).
inline constexpr int kNothingAccumulatedExitStatus = 1;
// Exit status of IN2KLV when its day was stopped midway (a run-time error, a
// capacity, a damaged count): ADAKLV then ends its range there.
inline constexpr int kDayStoppedExitStatus = 2;

// One run of the interface; the program's state.
class SalesInterface {
 public:
  SalesInterface(ProgramContext& ctx, SalesInterfaceConfig config);
  // Everything up to and including the accumulation; the files stay open.
  // False when the day was not accumulated (no valid sale date, refused).
  bool Run();
  DayRefusal refusal() const { return refusal_; }
  // The accumulation of the day began.
  bool accumulating() const { return accumulator_ != nullptr; }
  // What the run did, as one line for standard error: the sale date, the
  // records read, where the scan ended on another line type, why it stopped.
  std::string Summary(std::string_view program) const;
  // TEMPLU.KLV record 1 as read at the start (INTKLV's report flags).
  const Record& parameters() const { return parameters_; }
  const std::optional<SaleDate>& saleDate() const { return saleDate_; }

 private:
  void RefuseDay();
  ProgramContext& ctx_;
  SalesInterfaceConfig config_;
  int fileMissing_ = 0;
  MessageFields messages_;
  std::string filterYear_;
  std::optional<SaleDate> saleDate_;
  Record parameters_;
  DayRefusal refusal_ = DayRefusal::None;
  std::optional<DirectoryLock> hold_;  // the statistics database, for the whole run
  InterfaceFiles files_;  // held open until the run object ends
  std::unique_ptr<DayAccumulator> accumulator_;
};

// Runs body (the program's work on a SalesInterface) and, unattended, writes
// the run's summary line to standard error, however the run ends; `extra`
// is added to the line (the reports of the day close).
int RunReportingSummary(ProgramContext& ctx, std::string_view program, SalesInterface& run,
                        const std::function<int(std::string& extra)>& body);

// The program IN2KLV.
int In2klvMain(ProgramContext& ctx);

}  // namespace klv
