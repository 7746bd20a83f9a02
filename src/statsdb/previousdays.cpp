#include "statsdb/previousdays.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/text.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"
#include "shared/records.h"
#include "shared/savechoice.h"
#include "shared/startup.h"
#include "shared/using.h"
#include "statsdb/dayjournal.h"
#include "statsdb/in2klv.h"
#include "statsdb/posfiles.h"
#include "statsdb/statslock.h"

namespace klv {

// ---------------------------------------------------------------------------
// Dates, names and counts.

bool IsValidMmdd(std::string_view t) {
  // Once only digits are left, two-character text sorts as its number does, so the range tests
  // below need no conversion.
  if (t.size() != 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  std::string_view m = t.substr(0, 2), d = t.substr(2, 2);
  return m >= "01" && m <= "12" && d >= "01" && d <= "31";
}

bool IsValidArchiveDirectory(std::string_view dir) {
  return dir.size() == kArchiveDirectoryLength && isValidDirectoryName(dir);
}

namespace {
// Holds for 0 to 99 only: 7 gives "07" and 31 gives "31".
std::string twoDigits(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }
}  // namespace

std::string ArchiveName(DaySlot slot) { return "ORDE" + twoDigits(slot.month()) + twoDigits(slot.day()); }

long RecordsOf(float count) {
  // The largest whole number a single holds exactly bounds a damaged count.
  constexpr float kLimit = 16777216.0f;
  // Written as a negated comparison because each comparison with NaN is false, so NaN ends here
  // too; 0.9 also gives 0.
  if (!(count >= 1)) return 0;
  // The limit is applied before the cast, since converting a float that does not fit a long is
  // undefined; 12.7 gives 12 and infinity gives 16777216.
  return static_cast<long>(std::floor(std::min(count, kLimit)));
}

// ---------------------------------------------------------------------------
// Deletion of days.

namespace {

namespace D = DayTotalsRecord;
namespace W = WaiterCardRecord;
namespace P = PluStatsRecord;
namespace H = HourStatsRecord;

// The year arrays a deletion clears, per file.
constexpr Field kWaiterCells[] = {W::salesAmount,     W::salesUnits, W::cancelledAmount,
                                  W::cancelledUnits, W::customers,  W::checks};
// The reserved bytes between the sales and the cancelled arrays are not listed, so a deletion
// leaves them as they are.
constexpr Field kPluCells[] = {P::salesAmount, P::salesUnits, P::cancelledAmount, P::cancelledUnits};
constexpr Field kHourCells[] = {H::salesAmount,    H::salesUnits, H::cancelledAmount, H::cancelledUnits,
                                H::customers,      H::checks,     H::notes};

// Zeroes the cells of slots first..last of a year array (they are adjacent).
template <std::size_t N>
void clearCells(Record& r, const Field (&fields)[N], DaySlot first, DaySlot last) {
  // One memset per array covers the whole range. For 4-byte cells and slots 32 to 34 the elements
  // are 31 to 33, so bytes 124 up to but not including 136 of the array are cleared. Zero bytes
  // read as 0 both as an integer and as an IEEE float. The range must be valid and in order, or
  // the length would wrap around.
  for (const Field& f : fields) {
    const std::uint32_t from = f.at(first.cell());
    const std::uint32_t to = f.at(last.cell()) + f.elementSize();
    std::memset(r.data() + from, 0, to - from);
  }
}

// Slot-equivalent progress of a pass over `total` records.
class RangeProgress {
 public:
  RangeProgress(DaySlot first, DaySlot last, long total, const std::function<void(DaySlot)>& report)
      : first_(first), slots_(last.value - first.value + 1), total_(std::max(total, 1L)), report_(report) {
    // Reports the first slot before any work is done.
    show();
  }
  void tick() {
    ++done_;
    show();
  }

 private:
  void show() {
    if (!report_) return;
    // Scales finished steps to slots and stops at the last one. For slots 10 to 13 and 200 steps,
    // step 100 gives 4 * 100 / 200 = 2, which is slot 12; step 200 gives 4, cut to 3, which is
    // slot 13.
    long reached = std::min<long>(slots_ - 1, static_cast<long>(slots_) * done_ / total_);
    DaySlot s{first_.value + static_cast<int>(reached)};
    if (s != shown_) {
      shown_ = s;
      report_(s);
    }
  }
  DaySlot first_;
  int slots_;
  // At least 1, so the division in show() holds for an empty pass.
  long total_;
  long done_ = 0;
  // 0 is no slot number, so the first comparison in show() differs and the first slot gets
  // reported.
  DaySlot shown_{0};
  // A reference, not a copy: the function passed in must outlive this object.
  const std::function<void(DaySlot)>& report_;
};

// Every record 1..count of a file read once, its cells of the range cleared,
// written once, a block at a time.
template <std::size_t N>
void clearRangeInRecords(RecordFile& f, long count, const Field (&fields)[N], DaySlot first, DaySlot last,
                         RangeProgress& progress) {
  RecordBlocks blocks(f, 1, count);
  while (blocks.next()) {
    for (Record& r : blocks.records()) {
      clearCells(r, fields, first, last);
      progress.tick();
    }
    blocks.write();
  }
}

// Records first..first + count - 1 all written as `r`, a block at a time.
void writeRecordsAs(RecordFile& f, long first, long count, const Record& r, RangeProgress& progress) {
  const long perBlock = std::max<long>(1, static_cast<long>(RecordBlocks::kBlockBytes / f.recordLength()));
  const std::vector<Record> block(static_cast<std::size_t>(std::min(count, perBlock)), r);
  for (long n = first; n < first + count;) {
    const auto k = static_cast<std::size_t>(std::min(perBlock, first + count - n));
    f.writeBlock(n, std::span<const Record>(block.data(), k));
    for (std::size_t i = 0; i < k; ++i) progress.tick();
    n += static_cast<long>(k);
  }
}

}  // namespace

void DeleteDaySlot(StatsFiles& files, DaySlot slot, long waiters, long plus) {
  DeleteDayTotals(*files.totals, slot);
  auto clearAll = [&](RecordFile& f, long count, bool (*clear)(Record&, DaySlot)) {
    for (long n = 1; n <= count; ++n) {
      Record r = f.read(n);
      // The returned bool is not used; the record is written back either way.
      clear(r, slot);
      f.write(n, r);
    }
  };
  clearAll(*files.waiters, waiters, clearWaiterCardDay);
  clearAll(*files.plus, plus, clearPluRecordDay);
  clearAll(*files.hours, kHours, clearHourRecordDay);
  const Record cleared = clearedHourDayRecord();
  // An hour-day record belongs to one slot alone, so it is replaced without being read.
  for (int h = 1; h <= kHours; ++h) files.hourDays->write(hourDayRecordNumber(h, slot), cleared);
}

void DeleteDayRange(StatsFiles& files, DaySlot first, DaySlot last, long waiters, long plus,
                    const std::function<void(DaySlot)>& progress) {
  if (!first.valid() || !last.valid() || last < first) return;
  const long slots = last.value - first.value + 1;
  RangeProgress shown(first, last, slots + waiters + plus + kHours + kHours * slots, progress);

  writeRecordsAs(*files.totals, first.value, slots, deletedDayTotals(), shown);
  clearRangeInRecords(*files.waiters, waiters, kWaiterCells, first, last, shown);
  clearRangeInRecords(*files.plus, plus, kPluCells, first, last, shown);
  clearRangeInRecords(*files.hours, kHours, kHourCells, first, last, shown);
  // Each hour's records of the range lie side by side.
  const Record cleared = clearedHourDayRecord();
  for (int h = 1; h <= kHours; ++h) writeRecordsAs(*files.hourDays, hourDayRecordNumber(h, first), slots, cleared, shown);
}

// ---------------------------------------------------------------------------
// The archived day file.

namespace {

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a regular file gives false; so does a
  // path that cannot be read.
  return fs::is_regular_file(fs::symlink_status(p, ec));
}

// The archive of a day: "ORDEmmdd", else "ORDEmmdd.ZIP", without regard to case.
std::optional<fs::path> findArchive(const Paths& paths, const std::string& directory, const std::string& name) {
  // The plain name is tried first and wins when both exist.
  for (const std::string& leaf : {name, name + ".ZIP"}) {
    fs::path p = paths.resolve("\\" + directory + "\\" + leaf);
    std::error_code ec;
    // Follows links, unlike isRegularFile: the archive itself may be a link, the unpacked member
    // may not.
    if (fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

}  // namespace

FetchResult FetchArchivedDay(ProgramContext& ctx, const std::string& directory, DaySlot slot,
                             const std::function<void(int)>& beforeStep) {
  auto step = [&](int n) {
    if (beforeStep) beforeStep(n);
  };
  const std::string name = ArchiveName(slot);
  const std::string member = name + ".QUE";

  // 1. DEL ORDER1.QUE (and a member left by an earlier run, so that only what
  //    this archive holds can reach ORDER1.QUE).
  step(1);
  ctx.files.removeIfExists(PosDayFile::kFile);
  ctx.files.removeIfExists(member);
  // The day file could not be deleted. The result is the same as for a missing archive, so a
  // caller has to test whether the file still exists to tell the two apart.
  if (ctx.files.exists(PosDayFile::kFile)) return FetchResult::Missing;

  // 2. The unpacker: the member only, paths dropped, names matched without
  //    regard to case, no questions (an existing file is replaced, an
  //    encrypted member is skipped, not asked for).
  step(2);
  // Tested only after the deletions, so a directory name that is refused still leaves no old day
  // file behind. It must come before the name becomes part of a path.
  if (!IsValidArchiveDirectory(directory)) return FetchResult::Missing;
  auto archive = findArchive(ctx.paths, directory, name);
  // Without an archive the unpacker is skipped, and the member check below then returns Missing.
  if (archive) {
    const ChildResult unpacked =
        ctx.runCommand({"unzip", "-o", "-qq", "-C", "-j", "-P", "", fs::absolute(*archive).string(), member, "-d",
                        fs::absolute(ctx.paths.data).string()});
    // Only a failed start is told apart here. Whether unpacking worked is judged below by the
    // member being there, not by an exit status.
    if (!unpacked.started) return FetchResult::NoUnpacker;
  }
  const fs::path extracted = ctx.files.resolve(member);
  std::error_code ec;
  // Because links are not followed, a link whose target does not exist counts as existing here and
  // is removed as well.
  if (fs::exists(fs::symlink_status(extracted, ec)) && !isRegularFile(extracted)) {
    fs::remove(extracted, ec);  // a link or directory is no day file
    return FetchResult::Missing;
  }
  // Returns before the copy, so steps 3 and 4 are not announced for a day without a member.
  if (!isRegularFile(extracted)) return FetchResult::Missing;

  // 3. COPY name.QUE ORDER1.QUE; 4. DEL name.QUE.
  step(3);
  ctx.files.copy(member, PosDayFile::kFile);
  step(4);
  ctx.files.removeIfExists(member);
  return FetchResult::Fetched;
}

// ---------------------------------------------------------------------------
// The programs.

namespace {

struct TextAt {
  int row, col;
  const char* text;  // UTF-8
};

// What tells the two programs apart.
struct PreviousDaysSpec {
  // Besides labelling the program, this name selects its menu option number and is given to the
  // database hold.
  const char* program;
  const char* subtitle;
  bool accumulates;  // ADAKLV: year, directory, archives; BDAKLV: the deletion
  std::vector<BoxFields> boxes;
  std::vector<TextAt> labels;       // 0 on 7
  std::vector<TextAt> explanation;  // 15 on 7
  std::vector<TextAt> marks;        // 4 on 7
  FieldSpec firstDate, lastDate;
};

// The two dates at column 13: mmdd.
FieldSpec dateField(int row, const char* help, std::vector<HelpKey> keys) {
  return {.row = row, .column = 13, .length = 4, .kind = FieldKind::Digits, .help = cp(help), .keys = std::move(keys)};
}

const FieldSpec kYearField{.row = 12, .column = 15, .length = 2, .kind = FieldKind::Digits,
                           .help = cp(" Validar el año al calcular.  aa=año.  Enter=No valida."),
                           .keys = {{41, "Enter"}}};
const FieldSpec kDirectoryField{
    .row = 15, .column = 11, .length = 6, .kind = FieldKind::Text,
    .help = cp(" Directorio donde se encuentran los ORDERS. Enter=no modifica. Default=ORDERS."), .keys = {{46, "Enter"}}};

const PreviousDaysSpec kAdaklv{
    "ADAKLV",
    "Acum días anteriores",
    true,
    {{7, 12, 2, 4}, {7, 20, 6, 33}, {11, 14, 1, 2}, {14, 10, 1, 6}},
    {{8, 3, "Fecha de"}, {9, 3, "Fecha a"}, {12, 3, "Valida año"}, {15, 3, "\\Direc"}},
    {{8, 21, "El sistema calcula el análisis de"},
     {9, 21, "la venta de los días indicados.  "},
     {10, 21, "Lee los archivos de venta del    "},
     {11, 21, "directorio \\ORDERS, calcula, y   "},
     {12, 21, "graba el análisis de la venta en "},
     {13, 21, "la base de datos KLV.            "}},
    {{13, 38, "KLV"}},
    dateField(8, " Calcula desde fecha.  mm=mes, dd=dia.  Enter=0101.  ESC=terminar.", {{42, "Enter"}, {55, "Esc"}}),
    dateField(9, " Calcula hasta fecha.  mm=mes, dd=dia.  Enter=1231.", {{42, "Enter"}}),
};

const PreviousDaysSpec kBdaklv{
    "BDAKLV",
    "Borra días anteriores",
    false,
    {{7, 12, 2, 4}, {7, 20, 4, 34}},
    {{8, 3, "Fecha de"}, {9, 3, "Fecha a"}},
    {{8, 21, "El sistema borrará la información "},
     {9, 21, "estadística de los días indicados."},
     {10, 21, "Graba un cero en la estadística de"},
     {11, 21, "ventas, de la base de datos KLV.  "}},
    {{11, 49, "KLV"}},
    dateField(8, " Borra desde fecha.  mm=mes, dd=dia.  Enter=0101.  ESC=terminar.", {}),
    dateField(9, " Borra hasta fecha.  mm=mes, dd=dia.  Enter=1231.", {}),
};

// Shown in a date field nobody has typed in. It is not made of digits and would fail the date
// test, so acceptDate replaces it with a default first.
constexpr const char* kUntouchedDate = "mmdd";

// The values the dialog keeps for its fields.
struct RangeDialogFields {
  std::string firstDate = kUntouchedDate;
  std::string lastDate = kUntouchedDate;
  // Two blanks accept any year.
  std::string year = "  ";
  std::string directory;  // ADAKLV
};

// The places the dialog can be in. Run and Quit are its two results; the others each ask for
// something.
enum class Step { FirstDate, LastDate, Year, Directory, Confirm, Run, Quit };
enum class FieldExit { Accepted, Back };
enum class Answer { Run, Cancel, Back, Invalid };

class PreviousDaysProgram {
 public:
  PreviousDaysProgram(ProgramContext& ctx, const PreviousDaysSpec& spec) : ctx_(ctx), s_(ctx.screen), spec_(spec) {}

  int Main() {
    StartMenuProgram(ctx_, common_, {spec_.program, optionNumberOf(spec_.program)});
    // Held for the whole run: the counts below are this run's alone.
    const DirectoryLock hold = HoldStatisticsDatabase(ctx_, spec_.program);
    WidenWorkYear(common_.workday);
    parameters_ = ctx_.files.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
    const Record p = parameters_->read(1);
    if (spec_.accumulates) {
      std::string dir = p.get(ParametersRecord::archiveDirectory).substr(0, kArchiveDirectoryLength);
      // Six blanks mean that no directory was ever stored, and the default name takes their place.
      fields_.directory = dir == std::string(kArchiveDirectoryLength, ' ') ? kDefaultArchiveDirectory : dir;
    } else {
      // Only the deletion needs the counts, as limits for its loops over waiters and PLUs.
      counts_ = StatsCounts::from(p);
    }
    DrawScreen();
    int status = 0;
    // Quitting the dialog gives status 0 without a beep; the files are closed on both paths.
    if (Dialog() == Step::Run) {
      if (spec_.accumulates)
        status = AccumulateRange();
      else
        DeleteRange();
      if (status == 0) s_.beep();
    }
    ctx_.files.closeAll();
    return status;
  }

 private:
  void DrawScreen() {
    DrawBaseScreen(s_);
    DrawScreenHeader(s_, common_.workday, {"ANALISIS DE VENTAS", cp(spec_.subtitle)});
    for (const BoxFields& b : spec_.boxes) DrawSunkenBox(s_, b);
    auto put = [&](const std::vector<TextAt>& texts, int fg) {
      s_.color(fg, 7);
      for (const TextAt& t : texts) s_.printAt(t.row, t.col, cp(t.text));
    };
    put(spec_.labels, 0);
    put(spec_.explanation, 15);
    if (spec_.accumulates) {
      s_.color(4, 7);
      // Covers the name that is part of the explanation text with the directory in use: the row
      // starts at column 21 and "directorio " has 11 characters, so the name begins at 32. The
      // explanation therefore has to be drawn first.
      s_.printAt(11, 32, "\\" + fields_.directory);
    }
    // The marks recolour words already printed by the explanation, so they come last.
    put(spec_.marks, 4);
    ShowFields();
  }

  void ShowValue(const FieldSpec& f, const std::string& value) {
    s_.color(15, 7);
    // Padding to the field length wipes what a longer earlier value left behind.
    s_.printAt(f.row, f.column, padRight(value, static_cast<std::size_t>(f.length)));
  }

  void ShowFields() {
    ShowValue(spec_.firstDate, fields_.firstDate);
    ShowValue(spec_.lastDate, fields_.lastDate);
    if (spec_.accumulates) {
      ShowValue(kYearField, fields_.year);
      ShowValue(kDirectoryField, fields_.directory);
    }
  }

  void ResetDates() {
    // The directory is not reset, because an accepted one is already in the parameters record.
    fields_.firstDate = fields_.lastDate = kUntouchedDate;
    fields_.year = "  ";
    ShowFields();
  }

  // Edits one field until a value is accepted or the user goes back. `accept`
  // turns the edited text into the value kept, or refuses it.
  FieldExit AskField(const FieldSpec& f, std::string& value,
                     const std::function<std::optional<std::string>(const std::string&)>& accept) {
    // The klv:: prefix is required: without it the name would mean this member function, which
    // hides the free one.
    const FieldAnswer a = klv::AskField(ctx_, common_.editor, common_.messages, f, value, [&accept](const std::string& t) {
      const std::optional<std::string> ok = accept(t);
      return ok ? FieldCheck::accept(*ok) : FieldCheck::refuse();
    });
    return a == FieldAnswer::Accepted ? FieldExit::Accepted : FieldExit::Back;
  }

  static std::optional<std::string> acceptDate(const std::string& t, const char* untouched) {
    // With the default "0101", an untouched field gives 0101, while a typed 1301 is refused for
    // its month.
    const std::string v = t == kUntouchedDate ? untouched : t;
    if (!IsValidMmdd(v)) return std::nullopt;
    return v;
  }

  Step Dialog() {
    // Each accepted field moves one step forward and each Back one step back, until Run or Quit is
    // returned.
    Step step = Step::FirstDate;
    for (;;) {
      switch (step) {
        case Step::FirstDate:
          if (AskField(spec_.firstDate, fields_.firstDate,
                       [](const std::string& t) { return acceptDate(t, "0101"); }) == FieldExit::Back)
            return Step::Quit;
          step = Step::LastDate;
          break;
        case Step::LastDate:
          if (AskField(spec_.lastDate, fields_.lastDate, [this](const std::string& t) {
                auto v = acceptDate(t, "1231");
                // Both dates are four digits, so text order is calendar order. Equal dates pass
                // and select one day; 1215 to 0110 is refused, as a range cannot run across the
                // new year.
                return v && *v >= fields_.firstDate ? v : std::nullopt;
              }) == FieldExit::Back) {
            // Going back from the second date discards the first one as well.
            ResetDates();
            step = Step::FirstDate;
          } else {
            step = spec_.accumulates ? Step::Year : Step::Confirm;
          }
          break;
        case Step::Year:
          if (AskField(kYearField, fields_.year, [](const std::string& t) -> std::optional<std::string> {
                // Keeps the last two characters after putting two blanks in front: nothing typed
                // gives two blanks and is accepted, while "5" gives " 5", which sorts below "00"
                // and is refused.
                std::string y = ("  " + t).substr(t.size());
                if (y == "  " || (y >= "00" && y <= "99")) return y;
                return std::nullopt;
              }) == FieldExit::Back) {
            ShowValue(kYearField, fields_.year);
            step = Step::LastDate;
          } else {
            step = Step::Directory;
          }
          break;
        case Step::Directory:
          if (AskField(kDirectoryField, fields_.directory, [](const std::string& t) -> std::optional<std::string> {
                if (!IsValidArchiveDirectory(t)) return std::nullopt;
                return t;
              }) == FieldExit::Back) {
            ShowValue(kDirectoryField, fields_.directory);
            step = Step::Year;
          } else {
            // Stored as soon as the field is accepted, so cancelling at the confirmation does not
            // undo it.
            StoreArchiveDirectory();
            step = Step::Confirm;
          }
          break;
        case Step::Confirm:
          switch (ConfirmRunWindow()) {
            case Answer::Run: return Step::Run;
            case Answer::Cancel:
              ResetDates();
              step = Step::FirstDate;
              break;
            // Back leads to the last field this program asks for, which differs between the two.
            case Answer::Back: step = spec_.accumulates ? Step::Directory : Step::LastDate; break;
            // The step stays at Confirm, so the window opens again after the message.
            case Answer::Invalid: ShowErrorMessage(ctx_, common_.messages, ErrorMessage::Invalid); break;
          }
          break;
        case Step::Run:
        case Step::Quit: return step;
      }
    }
  }

  // The archive directory into the parameters record at once: the record is
  // held, read again and only the directory changes, so the counts that the
  // interface keeps there are never put back to older values.
  void StoreArchiveDirectory() {
    // Has to stay in scope over both the read and the write; otherwise another program could
    // change the counts in between.
    auto held = parameters_->lock(1);
    Record r = parameters_->read(1);
    r.set(ParametersRecord::archiveDirectory, fields_.directory);
    parameters_->write(1, r);
  }

  Answer ConfirmRunWindow() {
    switch (DecideSaveChoice(ShowSaveChoiceWindow(ctx_, common_))) {
      case SaveDecision::Save: return Answer::Run;
      case SaveDecision::Cancel: return Answer::Cancel;
      case SaveDecision::Back: return Answer::Back;
      default: return Answer::Invalid;
    }
  }

  // A month takes 31 slots whatever its length, so 0228 is slot 31 + 28 = 59 and 0301 is slot 63.
  DaySlot FirstSlot() const { return DaySlot::fromMmdd(fields_.firstDate); }
  DaySlot LastSlot() const { return DaySlot::fromMmdd(fields_.lastDate); }

  int AccumulateRange() {
    auto filter = ctx_.files.openRecords(YearFilterRecord::kFile, YearFilterRecord::kLength);
    Record y(YearFilterRecord::kLength, ' ');
    y.set(YearFilterRecord::filterYear, fields_.year);
    filter->write(1, y);
    filter->close();

    DrawInterfaceBox(s_);
    s_.color(0, 7);
    s_.printAt(12, 31, "Avance");
    for (int v = FirstSlot().value; v <= LastSlot().value; ++v) {
      SaveScreenToBuffer(s_, common_.screenBuffer);
      // Each command starts on an empty line, below the box.
      const FetchResult fetched = FetchArchivedDay(ctx_, fields_.directory, DaySlot{v}, [this](int command) {
        s_.locate(command <= 2 ? 12 : 13, 2);
        s_.printLine();
      });
      RestoreScreenFromBuffer(s_, common_.screenBuffer);
      if (fetched == FetchResult::NoUnpacker) {
        common_.messages.lineText = cp(kNoUnpacker);
        ShowMessageLine(ctx_, common_.messages);
        ctx_.waitKey();
        return kNoUnpackerExitStatus;
      }
      // A day without an archive still goes to the interface, which finds no
      // sale date (and leaves an empty day file); only a day file that could
      // not be deleted is kept from it, so an older day is never taken again.
      if (fetched != FetchResult::Fetched && ctx_.files.exists(PosDayFile::kFile)) continue;
      // A day the interface did not end (a run-time error, a capacity, a
      // signal) ends the range there: a later day would add its cards and
      // PLU records before this day's, so the range run again would not
      // give the files of one clean run.
      const ChildResult child = ctx_.runChild("IN2KLV");
      if (!child.started || (child.status != 0 && child.status != kNothingAccumulatedExitStatus)) {
        const std::string day = ArchiveName(DaySlot{v}).substr(4);
        std::string line = "ADAKLV: el día " + day + " quedó incompleto (IN2KLV " +
                           (child.started ? "terminó con estado " + std::to_string(child.status) : "no se pudo iniciar") +
                           ")";
        if (v < LastSlot().value) line += "; no se acumularon los días siguientes hasta " + fields_.lastDate;
        ctx_.sayAtEnd(line);
        return kRangeStoppedExitStatus;
      }
    }
    return 0;
  }

  void DeleteRange() {
    const DaySlot last = LastSlot();
    StatsFiles files = StatsFiles::open(ctx_.files);
    // Additions that a stopped accumulation left are completed first.
    CompleteInterruptedAdditions(ctx_.files, files, *parameters_, ctx_.errors);
    counts_ = StatsCounts::from(parameters_->read(1));
    BoundCountsOrFail(counts_, files, ctx_.errors);
    DeleteDayRange(files, FirstSlot(), last, RecordsOf(counts_.waiterCount), RecordsOf(counts_.pluCount), [&](DaySlot s) {
      s_.color(15, 7);
      s_.printAt(24, 70, FormatUsing("###.#%", static_cast<float>(s.value) * 100.0f / static_cast<float>(last.value)));
    });
  }

  ProgramContext& ctx_;
  Screen& s_;
  // Refers to one of the two constant tables, which outlive the program object.
  const PreviousDaysSpec& spec_;
  ProgramCommon common_;
  RangeDialogFields fields_;
  // Opened in Main and used again when the dialog stores the directory.
  std::shared_ptr<RecordFile> parameters_;
  StatsCounts counts_;  // BDAKLV
};

}  // namespace

int AdaklvMain(ProgramContext& ctx) { return PreviousDaysProgram(ctx, kAdaklv).Main(); }
int BdaklvMain(ProgramContext& ctx) { return PreviousDaysProgram(ctx, kBdaklv).Main(); }

}  // namespace klv
