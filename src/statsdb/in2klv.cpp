#include "statsdb/in2klv.h"

#include "platform/basic.h"
#include "platform/text.h"
#include "shared/dates.h"
#include "shared/frame.h"
#include "shared/records.h"

namespace klv {

std::string SaleDate::display() const { return mmddyy.substr(2, 2) + "-" + monthAbbrev + "-" + year; }

std::optional<SaleDate> ReadSaleDate(const Record& header) {
  for (const Field& f : {PosHeaderRecord::saleDate, PosHeaderRecord::creationDate}) {
    std::string d = header.get(f);
    DateFields df;
    df.dateText = d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
    CheckDateYYMMDD(df);
    if (df.dateError != 0) continue;
    SaleDate s;
    s.mmddyy = d;
    s.month = static_cast<int>(val(d.substr(0, 2)));
    s.day = static_cast<int>(val(d.substr(2, 2)));
    GetMonthAbbrev(df);
    s.monthAbbrev = df.monthText;
    s.year = (s.yy() < "80" ? "20" : "19") + s.yy();
    return s;
  }
  return std::nullopt;
}

void DrawInterfaceBox(Screen& s) {
  s.color(7, 0);
  s.cls();
  DrawSunkenBox(s, BoxFields{7, 28, 5, 21});
  s.color(0, 7);
  s.printAt(8, 30, "INTERFASE DE VENTAS");
  s.color(15, 7);
  s.printAt(9, 30, cp("Acumula estadística"));
  s.color(0, 7);
  s.printAt(11, 31, "Venta  ");
}

void ShowSaleDate(Screen& s, const SaleDate& date) {
  s.color(15, 7);
  s.printAt(11, 38, date.display());
}

SalesInterface::SalesInterface(ProgramContext& ctx, SalesInterfaceConfig config)
    : ctx_(ctx), config_(std::move(config)) {}

void SalesInterface::RefuseDay() {
  DrawInterfaceBox(ctx_.screen);
  ctx_.screen.color(4, 7);
  ctx_.screen.printAt(12, 31, "La venta no existe ");
  ShowSaleDate(ctx_.screen, *saleDate_);
  ctx_.screen.beep();
  ctx_.echoMessage("La venta no existe");
  ctx_.waitKey();
}

bool SalesInterface::Run() {
  ErrorHandlerFields fields{&messages_, &fileMissing_};
  InstallRunTimeErrorHandler(ctx_, HandlerForm::MissingFile, fields);
  auto dayFile = ctx_.files.openRecords(PosDayFile::kFile, PosDayFile::kLength);
  if (config_.yearFilter) {
    auto filter = ctx_.files.openRecords(YearFilterRecord::kFile, YearFilterRecord::kLength);
    Record r = filter->read(1);
    filter->close();
    // A record never written (the file missing or empty) sets no filter.
    filterYear_ = r.byte(0) == 0 && r.byte(1) == 0 ? "  " : r.get(YearFilterRecord::filterYear);
  }
  saleDate_ = ReadSaleDate(dayFile->read(1));
  if (!saleDate_) return false;
  if (config_.yearFilter && filterYear_ != "  " && filterYear_ != saleDate_->yy()) {
    RefuseDay();
    return false;
  }
  auto parameters = ctx_.files.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
  parameters_ = parameters->read(1);
  if (config_.drawBox) {
    DrawInterfaceBox(ctx_.screen);
    ctx_.screen.color(0, 7);
    ctx_.screen.printAt(12, 31, "Avance");
  }
  files_ = InterfaceFiles{dayFile, parameters, StatsFiles::open(ctx_.files)};
  ShowSaleDate(ctx_.screen, *saleDate_);
  DayAccumulator acc(ctx_, files_, saleDate_->slot(), StatsCounts::from(parameters_), fileMissing_,
                     config_.accumulate);
  acc.setProgramHandler([this, fields](const DosError& e) mutable {
    return HandleRunTimeError(ctx_, HandlerForm::MissingFile, fields, e);
  });
  acc.AccumulateDayFile();
  return true;
}

int In2klvMain(ProgramContext& ctx) {
  SalesInterface run(ctx, SalesInterfaceConfig{});
  run.Run();
  ctx.files.closeAll();
  return 0;
}

}  // namespace klv
