/*
 * Takes one sales day into the statistics database and words what came of it. Run finds the sale
 * date in the day file's header record, can refuse the day, and otherwise hands the opened files
 * to a DayAccumulator. It leaves its state in refusal_, saleDate_ and accumulator_, so Summary can
 * be asked at whatever point the run ended. RunReportingSummary wraps a program's work so that
 * this line is also due on a ProgramEnd or DosError.
 */
#include "statsdb/in2klv.h"

#include "platform/basic.h"
#include "platform/text.h"
#include "shared/dates.h"
#include "shared/frame.h"
#include "shared/records.h"
#include "statsdb/dayjournal.h"

namespace klv {

// "011525" with "Ene" gives "15-Ene-2025": the day is characters 3 and 4 of mmddyy.
std::string SaleDate::display() const { return mmddyy.substr(2, 2) + "-" + monthAbbrev + "-" + year; }

std::optional<SaleDate> ReadSaleDate(const Record& header) {
  for (const Field& f : {PosHeaderRecord::saleDate, PosHeaderRecord::creationDate}) {
    std::string d = header.get(f);
    DateFields df;
    // The header holds mmddyy and the check takes yymmdd, so "011525" is handed over as "250115".
    df.dateText = d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
    CheckDateYYMMDD(df);
    if (df.dateError != 0) continue;
    SaleDate s;
    s.mmddyy = d;
    s.month = static_cast<int>(val(d.substr(0, 2)));
    s.day = static_cast<int>(val(d.substr(2, 2)));
    GetMonthAbbrev(df);
    s.monthAbbrev = df.monthText;
    s.year = WidenYear(s.yy());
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

// Needs saleDate_ set, as the date is shown in the box, which is drawn here whatever drawBox says.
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
  // fields holds the addresses of members, so the copy that the accumulator's handler takes below
  // still points at live data after Run returns.
  ErrorHandlerFields fields{&messages_, &fileMissing_};
  InstallRunTimeErrorHandler(ctx_, HandlerForm::MissingFile, fields);
  // The database is this run's alone before the day file is read: a run that
  // waited for another accumulation reads the day file as it is then.
  refusal_ = DayRefusal::DatabaseBusy;  // a wait that ends the run reports itself
  // Kept in a member, not a local, so the hold lasts beyond Run, through the reports that INTKLV
  // starts afterwards.
  hold_.emplace(HoldStatisticsDatabase(ctx_, config_.drawBox ? "INTKLV" : "IN2KLV"));
  refusal_ = DayRefusal::None;
  // A missing day file is reported, never created.
  const bool dayFileExisted = ctx_.files.exists(PosDayFile::kFile);
  auto dayFile = ctx_.files.openRecordsToRead(PosDayFile::kFile, PosDayFile::kLength, RecordAccess::ReadOnlyMissingEmpty);
  if (config_.yearFilter) {
    auto filter = ctx_.files.openRecords(YearFilterRecord::kFile, YearFilterRecord::kLength);
    Record r = filter->read(1);
    filter->close();
    // A record never written (the file missing or empty) sets no filter.
    filterYear_ = r.byte(0) == 0 && r.byte(1) == 0 ? "  " : r.get(YearFilterRecord::filterYear);
  }
  saleDate_ = ReadSaleDate(dayFile->read(1));
  if (!saleDate_) {
    // Size 0 would fit a missing file as well as an empty one, so the existence noted before the
    // open is asked first.
    refusal_ = !dayFileExisted                 ? DayRefusal::NoDayFile
               : dayFile->fileSize() == 0      ? DayRefusal::EmptyDayFile
                                               : DayRefusal::NoSaleDate;
    return false;
  }
  // The years are compared as two characters: a filter of "24" refuses a sale of "011525", while a
  // blank one lets it pass. Refusing here, ahead of the opens below, leaves the parameters and
  // statistics files untouched.
  if (config_.yearFilter && filterYear_ != "  " && filterYear_ != saleDate_->yy()) {
    refusal_ = DayRefusal::OtherYear;
    RefuseDay();
    return false;
  }
  auto parameters = ctx_.files.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
  StatsFiles stats = StatsFiles::open(ctx_.files);
  // Additions that a stopped run left are completed before the counts are read.
  CompleteInterruptedAdditions(ctx_.files, stats, *parameters, ctx_.errors);
  parameters_ = parameters->read(1);
  if (config_.drawBox) {
    DrawInterfaceBox(ctx_.screen);
    ctx_.screen.color(0, 7);
    ctx_.screen.printAt(12, 31, "Avance");
  }
  files_ = InterfaceFiles{dayFile, parameters, stats};
  StatsCounts counts = StatsCounts::from(parameters_);
  BoundCountsOrFail(counts, files_.stats, ctx_.errors);
  ShowSaleDate(ctx_.screen, *saleDate_);
  // From here accumulating() is true, which is how In2klvMain tells a day stopped midway from a
  // run that ended before it began.
  accumulator_ = std::make_unique<DayAccumulator>(ctx_, files_, saleDate_->slot(), counts, fileMissing_,
                                                  config_.accumulate);
  accumulator_->setProgramHandler(
      [this, fields](const DosError& e) mutable { return HandleRunTimeError(ctx_, HandlerForm::MissingFile, fields, e); },
      DayAccumulator::MissingFile::GoesOn);
  accumulator_->AccumulateDayFile();
  // True means that AccumulateDayFile returned; whether it ended early is in scan(), which Summary
  // reads.
  return true;
}

namespace {
// Bytes for a line of text: printable ASCII as it is, any other byte as \xHH.
std::string escapedBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    // The backslash is escaped as well, to \x5C, so a \x in the result comes from an escaped byte
    // and not from the text.
    if (c >= ' ' && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

std::string SalesInterface::Summary(std::string_view program) const {
  std::string line = std::string(program) + ": ";
  switch (refusal_) {
    case DayRefusal::NoDayFile: return line + "no existe ORDER1.QUE; nada acumulado";
    case DayRefusal::EmptyDayFile: return line + "ORDER1.QUE está vacío; nada acumulado";
    case DayRefusal::NoSaleDate: return line + "ORDER1.QUE no tiene fecha de venta válida; nada acumulado";
    case DayRefusal::OtherYear:
      return line + "la venta " + toUtf8(saleDate_->display()) + " no es del año " + escapedBytes(filterYear_) +
             " que se valida; nada acumulado";
    case DayRefusal::DatabaseBusy: return {};
    case DayRefusal::None: break;
  }
  if (saleDate_) line += "venta " + toUtf8(saleDate_->display());
  if (!accumulator_) return line + "; nada acumulado";
  const ScanResult& scan = accumulator_->scan();
  // Record 1 is the header, so a scan that ended at record 501 counts 500; one that never reached
  // the first line counts 0.
  const long read = scan.lastRecord >= PosDayFile::kFirstLine ? scan.lastRecord - 1 : 0;
  line += ", " + std::to_string(read) + " registros leídos";
  if (scan.endType != 0) {
    const char t = scan.endType;
    // A blank or a control code would not show in quotes and is given by its number; the cast
    // makes byte 200 read 200, not -56, where char is signed.
    const bool printable = t > ' ' && t < 127;
    line += "; la lectura terminó en el registro " + std::to_string(scan.lastRecord) + ", de tipo " +
            (printable ? "\"" + std::string(1, t) + "\"" : "de código " + std::to_string(static_cast<unsigned char>(t)));
  }
  if (scan.outsideHours > 0)
    line += "; " + std::to_string(scan.outsideHours) + (scan.outsideHours == 1 ? " línea" : " líneas") +
            " con la hora fuera de 01-24, fuera de las horas";
  if (scan.damagedCount)
    return line + "; detenido: la cuenta de TEMPLU.KLV está por debajo de los registros en uso; nada escrito";
  if (!scan.stop.empty()) line += "; detenido por " + toUtf8(trimRight(scan.stop)) + ": el día queda incompleto";
  return line;
}

// extra lives here, outside body, so what body had put in it before an exception still goes into
// the line. Both exceptions are thrown on unchanged, leaving the exit status to the caller.
int RunReportingSummary(ProgramContext& ctx, std::string_view program, SalesInterface& run,
                        const std::function<int(std::string& extra)>& body) {
  std::string extra;
  auto report = [&] {
    const std::string line = run.Summary(program);
    if (!ctx.interactive() && !line.empty()) ctx.log << line << extra << '\n' << std::flush;
  };
  int status = 0;
  try {
    status = body(extra);
  } catch (const ProgramEnd&) {
    report();
    throw;
  } catch (const DosError&) {
    report();
    throw;
  }
  report();
  return status;
}

int In2klvMain(ProgramContext& ctx) {
  SalesInterface run(ctx, SalesInterfaceConfig{});
  return RunReportingSummary(ctx, "IN2KLV", run, [&](std::string&) {
    bool accumulated = false;
    try {
      accumulated = run.Run();
    } catch (const ProgramEnd& e) {
      // A failing end once the accumulator exists becomes status 2; one before it, or an end with
      // status 0, passes on as it is.
      if (e.status != 0 && run.accumulating()) throw ProgramEnd{kDayStoppedExitStatus};
      throw;
    }
    ctx.files.closeAll();
    return accumulated ? 0 : kNothingAccumulatedExitStatus;
  });
}

}  // namespace klv
