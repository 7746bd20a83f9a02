#include "statsdb/accumulate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/basic.h"
#include "platform/text.h"
#include "statsdb/dayjournal.h"

namespace klv {

namespace {
// A text field of a line as it stands in the line's bytes.
std::string_view lineText(const Record& line, const Field& f) {
  if (f.end() > line.size()) throw std::out_of_range("record field beyond the record");
  return std::string_view(reinterpret_cast<const char*>(line.data()) + f.offset, f.width);
}
}  // namespace

// ---- RecordCache ----

DayAccumulator::RecordCache::Entry& DayAccumulator::RecordCache::entry(long n) {
  if (last_ && lastN_ == n) return *last_;
  auto it = entries_.find(n);
  if (it == entries_.end()) it = entries_.emplace(n, Entry{file_.read(n), false}).first;
  lastN_ = n;
  last_ = &it->second;
  return it->second;
}

Record& DayAccumulator::RecordCache::get(long n) { return entry(n).rec; }

Record& DayAccumulator::RecordCache::edit(long n) {
  Entry& e = entry(n);
  e.dirty = true;
  return e.rec;
}

void DayAccumulator::RecordCache::put(long n, Record r, bool dirty) { entries_[n] = Entry{std::move(r), dirty}; }

void DayAccumulator::RecordCache::flush() {
  std::vector<long> order;
  for (auto& [n, e] : entries_)
    if (e.dirty) order.push_back(n);
  std::sort(order.begin(), order.end());
  // Records that follow one another are written in one block.
  std::vector<Record> run;
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i + 1;
    while (j < order.size() && order[j] == order[j - 1] + 1) ++j;
    run.clear();
    for (std::size_t k = i; k < j; ++k) run.push_back(entries_[order[k]].rec);
    file_.writeBlock(order[i], run);
    for (std::size_t k = i; k < j; ++k) entries_[order[k]].dirty = false;
    i = j;
  }
}

// ---- DayAccumulator ----

DayAccumulator::DayAccumulator(ProgramContext& ctx, InterfaceFiles files, DaySlot slot, StatsCounts counts,
                               int& fileMissing, AccumulateConfig config)
    : ctx_(ctx),
      files_(std::move(files)),
      slot_(slot),
      counts_(counts),
      config_(std::move(config)),
      fileMissing_(fileMissing),
      names_(ctx.files, fileMissing),
      waiters_(kWaiterCardDay, *files_.stats.waiters, slot),
      plus_(kPluRecordDay, *files_.stats.plus, slot),
      hours_(*files_.stats.hours),
      hourDays_(*files_.stats.hourDays),
      storedCounts_(counts) {
  waiters_.setBlockPause(config_.betweenBlockReadAndWrite);
  plus_.setBlockPause(config_.betweenBlockReadAndWrite);
}

void DayAccumulator::flushRecords() {
  // An error while the records are written comes here again through the
  // handler: the flush under way goes on (or ends with the program).
  if (flushing_) return;
  flushing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{flushing_};
  // Nothing is written over a record in use that the count did not reach.
  if (damagedCount_) return;
  const bool adds = counts_.waiterCount != storedCounts_.waiterCount || counts_.pluCount != storedCounts_.pluCount;
  // Added records are named in the journal before anything is written, so
  // that a stop from here on leaves them for the next run to complete.
  if (adds)
    WriteDayJournal(ctx_.files, AddedRecords{counts_, waiters_.addedAfter(static_cast<long>(storedCounts_.waiterCount)),
                                             plus_.addedAfter(static_cast<long>(storedCounts_.pluCount))});
  waiters_.write(static_cast<long>(counts_.waiterCount));
  plus_.write(static_cast<long>(counts_.pluCount));
  hours_.flush();
  hourDays_.flush();
  // The counts once the records they count are in the files.
  if (adds) {
    StoreCounts(*files_.parameters, counts_);
    storedCounts_ = counts_;
    CloseDayJournal(ctx_.files, files_.stats, *files_.parameters);
  }
}

void DayAccumulator::flushOnError() {
  try {
    flushRecords();
  } catch (const DosError&) {
    // The error being reported stands; what could not be written is lost.
  }
}

void DayAccumulator::AccumulateDayFile() {
  // The program's own handler comes back however the accumulation ends.
  struct Restore {
    ErrorHook& hook;
    const ErrorHook::Handler& handler;
    ~Restore() {
      if (handler) hook.install(handler);
    }
  } restore{ctx_.errors, programHandler_};
  // Nothing reads the PLU file aside once the accumulation is left.
  struct DropAside {
    OpenEndedDay& plus;
    ~DropAside() { plus.dropAside(); }
  } dropAside{plus_};
  if (programHandler_) {
    ctx_.errors.install([this](const DosError& e) {
      // While the PLU index is still being read, it is waited for first: an
      // error reported now must be the one a run with the index read first
      // meets here; otherwise the lines are read again against the whole
      // index, and the error comes where it comes in that pass. (A missing
      // file that the handler only notes needs no such care: read again,
      // the lines note it again.)
      if (gatheringByCode_ && !(e.code == dos::FileNotFound && missingFile_ == MissingFile::GoesOn) &&
          !TakeUpPluIndex())
        throw ReadTheLinesAgain{};
      // A missing file (a name lookup) and a record held elsewhere let the
      // run go on: the handler resumes or retries, and what was gathered is
      // written when the run ends. Should it end the run, the gathered day
      // is written first.
      if (e.code == dos::FileNotFound || e.code == dos::PermissionDenied) {
        try {
          return programHandler_(e);
        } catch (...) {
          flushOnError();
          throw;
        }
      }
      // Any other error ends the run: the gathered day is written before
      // the error shows.
      scan_.stop = "error " + std::to_string(e.code);
      flushOnError();
      return programHandler_(e);
    });
  }
  try {
    // The PLU records are many: their index is read on another thread while
    // the lines are read, the lines gathering the PLU records' days by code
    // meanwhile. Should a code have no record (an addition) or a step meet
    // an error before the index is whole, the lines are read again against
    // the whole index, as if it had been read first. (Not with a test's
    // pause between lines, which would see lines twice.)
    gatheringByCode_ = config_.pluIndex != AccumulateConfig::PluIndex::First && !config_.beforeLine;
    fileMissingAtStart_ = fileMissing_;
    ClearDay();
    for (;;) {
      try {
        AccumulateLines();
        if (gatheringByCode_ && !TakeUpPluIndex()) throw ReadTheLinesAgain{};
        break;
      } catch (const ReadTheLinesAgain&) {
      } catch (const DosError&) {
        // No handler installed: the error ends the run as below, once the
        // index shows it is the error of a run with the index read first.
        if (!gatheringByCode_ || TakeUpPluIndex()) throw;
      }
      RestartDay();
    }
    flushRecords();
    WriteDayTotals(*files_.stats.totals, slot_, day_, ctx_.errors);
  } catch (const DosError& e) {
    scan_.stop = "error " + std::to_string(e.code);
    flushOnError();  // no handler installed: the error ends the program
    throw;
  }
}

bool DayAccumulator::TakeUpPluIndex() {
  gatheringByCode_ = false;
  return plus_.settle();
}

void DayAccumulator::RestartDay() {
  day_ = DayTotals{};
  scan_ = ScanResult{};
  counts_ = storedCounts_;
  damagedCount_ = false;
  names_.forget();
  fileMissing_ = fileMissingAtStart_;
  waiters_.start(static_cast<long>(counts_.waiterCount));
  plus_.restartDay();
  hours_.clear();
  hourDays_.clear();
  ClearHourDay();
}

void DayAccumulator::AccumulateLines() {
  day_ = DayTotals{};
  RecordFile& dayFile = *files_.dayFile;
  long last = dayFile.recordCount();
  if (dayFile.fileSize() % dayFile.recordLength() != 0) ++last;
  // The lines are read a block at a time (a short last record zero-filled).
  constexpr long kLineBlock = 1024;
  std::vector<Record> lines(static_cast<std::size_t>(std::clamp(last - PosDayFile::kFirstLine + 1, 0L, kLineBlock)));
  long blockFirst = 0, blockEnd = 0;  // the lines held: [blockFirst, blockEnd)
  for (long n = PosDayFile::kFirstLine; n <= last; ++n) {
    showProgress(n);
    if (config_.beforeLine) config_.beforeLine(n);
    if (n >= blockEnd) {
      const long k = std::min(kLineBlock, last - n + 1);
      dayFile.readBlock(n, std::span(lines.data(), static_cast<std::size_t>(k)));
      blockFirst = n;
      blockEnd = n + k;
    }
    // The index read aside is taken up as soon as it is whole.
    if (gatheringByCode_ && config_.pluIndex == AccumulateConfig::PluIndex::Aside && plus_.asideDone() &&
        !TakeUpPluIndex())
      throw ReadTheLinesAgain{};
    const auto at = static_cast<std::size_t>(n - blockFirst);
    const Record& line = lines[at];
    // The PLU lookups of the lines ahead are started early: the records
    // are many and their codes random, so each would otherwise wait on
    // memory.
    if (!gatheringByCode_) {
      if (at + kCodeAhead < static_cast<std::size_t>(blockEnd - blockFirst)) prefetchCode(lines[at + kCodeAhead]);
      if (at + kGatheredAhead < static_cast<std::size_t>(blockEnd - blockFirst))
        prefetchGathered(lines[at + kGatheredAhead]);
    }
    scan_.lastRecord = n;
    char type = lineTypeOf(line);
    if (type != PosLine::kCheckHeader && type != PosLine::kItemLine && (type < '2' || type > '9')) {
      scan_.endType = type;
      break;
    }
    AccumulateLine(line);
  }
}

void DayAccumulator::prefetchCode(const Record& line) const {
  if (lineTypeOf(line) == PosLine::kItemLine) plus_.prefetchCode(lineText(line, ItemLineRecord::pluCode));
}

void DayAccumulator::prefetchGathered(const Record& line) const {
  if (lineTypeOf(line) == PosLine::kItemLine) plus_.prefetchGathered(lineText(line, ItemLineRecord::pluCode));
}

void DayAccumulator::showProgress(long n) {
  ctx_.screen.color(15, 7);
  ctx_.screen.printAt(config_.progressRow, config_.progressCol, progress_.of(n));
}

void DayAccumulator::ClearDay() {
  // The cleared cards and PLU records are written with the day's cells.
  waiters_.start(static_cast<long>(counts_.waiterCount));
  if (gatheringByCode_)
    plus_.startAside(static_cast<long>(counts_.pluCount));
  else
    plus_.start(static_cast<long>(counts_.pluCount));
  ClearHourDay();
}

void DayAccumulator::ClearHourDay() {
  for (long h = 1; h <= kHours; ++h) clearHourRecordDay(hours_.edit(h), slot_);
  for (int h = 1; h <= kHours; ++h) hourDays_.put(hourDayRecordNumber(h, slot_), clearedHourDayRecord(), true);
}

void DayAccumulator::AccumulateLine(const Record& rec) {
  Line line{};
  line.rec = &rec;
  line.waiterNumber = lineText(rec, ItemLineRecord::waiterNumber);
  line.location = lineLocation(rec);
  line.hour = lineHour(rec);
  line.hourKept = line.hour >= 1 && line.hour <= kHours;
  char type = lineTypeOf(rec);
  if (type == PosLine::kItemLine) {
    line.pluCode = lineText(rec, ItemLineRecord::pluCode);
    char mark = static_cast<char>(rec.byte(ItemLineRecord::voidMark.offset));
    line.voided = mark == 'V' || mark == 'v';
    line.nine = line.pluCode[0] == '9';
    line.superCategory = superCategoryOf(line.pluCode);
    line.amount = columnValue(rec, ItemLineRecord::amount);
    line.quantity = columnValue(rec, ItemLineRecord::quantity);
    if (!line.hourKept) ++scan_.outsideHours;
    AddItemToDayTotals(line);
    AddItemToWaiterCard(line);
    AddItemToPluRecord(line);
    AddItemToHourRecord(line);
    AddItemToHourDayRecord(line);
  } else if (type == PosLine::kCheckHeader) {
    line.checkValue = columnValue(rec, CheckHeaderRecord::checkValue);
    if (line.checkValue == 0) return;
    line.taxAmount = columnValue(rec, CheckHeaderRecord::taxAmount);
    line.customers = columnValue(rec, CheckHeaderRecord::customers);
    if (line.customers == 0) line.customers = 1;
    line.notes = columnValue(rec, CheckHeaderRecord::notes);
    if (!line.hourKept) ++scan_.outsideHours;
    AddCheckToDayTotals(line);
    AddCheckToWaiterCard(line);
    AddCheckToHourRecord(line);
  }
}

// An int cell takes the sum rounded; one that does not fit is error 6.
bool DayAccumulator::intSum(std::int16_t cell, double v, std::int16_t& out) {
  double sum = static_cast<double>(cell) + v;
  // Well inside the range no rounding can leave it: no error to be had.
  if (sum > -32768.0 && sum < 32767.0) {
    out = static_cast<std::int16_t>(std::nearbyint(sum));
    return true;
  }
  return ctx_.errors.attempt([&] { out = cint(sum); });
}

namespace {
void addUnits(float& cell, double v) { cell = static_cast<float>(static_cast<double>(cell) + v); }
}  // namespace

// ---- item lines ----

void DayAccumulator::AddItemToDayTotals(const Line& x) {
  std::uint32_t cell = gridCell(x.location, x.superCategory);
  int l = x.location - 1;
  if (x.voided) {
    if (x.nine) return;
    day_.cancelledAmount[cell] += x.amount;
    addUnits(day_.cancelledUnits[cell], x.quantity);
    return;
  }
  if (x.pluCode.compare(0, 2, "94") == 0) day_.courtesyAmount[l] += x.amount;
  if (x.nine) return;
  day_.salesAmount[cell] += x.amount;
  addUnits(day_.salesUnits[cell], x.quantity);
}

void DayAccumulator::AddItemToWaiterCard(const Line& x) {
  long n = FindOrAddWaiterCard(x);
  if (x.nine) return;
  GatheredRecord& card = waiters_.gather(n);
  card.add(x.voided ? DayAmount::CancelledAmount : DayAmount::SalesAmount, x.amount);
  card.add(x.voided ? DayAmount::CancelledUnits : DayAmount::SalesUnits, x.quantity);
}

void DayAccumulator::AddItemToPluRecord(const Line& x) {
  if (x.nine) return;
  GatheredRecord* found = nullptr;
  if (gatheringByCode_) {
    found = &plus_.gatherByCode(x.pluCode);  // the code is taken to have a record: settled later
  } else {
    long n = FindOrAddPluRecord(x);
    if (n == 0) return;
    found = &plus_.gather(n);
  }
  GatheredRecord& plu = *found;
  plu.add(x.voided ? DayAmount::CancelledAmount : DayAmount::SalesAmount, x.amount);
  plu.add(x.voided ? DayAmount::CancelledUnits : DayAmount::SalesUnits, x.quantity);
  if (x.rec->byte(ItemLineRecord::shortNameMark.offset) == '1') plu.setShortName(x.rec->get(ItemLineRecord::itemText));
}

void DayAccumulator::AddItemToHourRecord(const Line& x) {
  namespace H = HourStatsRecord;
  if (!x.hourKept) return;
  hours_.get(x.hour);  // the line reads its hour record even when it adds nothing
  if (x.nine) return;
  Record& hour = hours_.edit(x.hour);
  addSingle(hour, x.voided ? H::cancelledAmount : H::salesAmount, slot_.cell(), x.amount);
  addSingle(hour, x.voided ? H::cancelledUnits : H::salesUnits, slot_.cell(), x.quantity);
}

void DayAccumulator::AddItemToHourDayRecord(const Line& x) {
  namespace H = HourDayRecord;
  if (x.voided || x.nine || !x.hourKept) return;
  Record& r = hourDays_.edit(hourDayRecordNumber(static_cast<int>(x.hour), slot_));
  double q = x.quantity < 0 || x.quantity > 32767 ? 0 : x.quantity;
  auto l = static_cast<std::uint32_t>(x.location - 1), s = static_cast<std::uint32_t>(x.superCategory - 1);
  std::int16_t byLocation = 0, bySuperCategory = 0;
  bool locationFits = intSum(r, H::unitsByLocation, l, q, byLocation);
  bool superCategoryFits = intSum(r, H::unitsBySuperCategory, s, q, bySuperCategory);
  addSingle(r, H::amountByLocation, l, x.amount);
  if (locationFits) r.setI16(H::unitsByLocation, l, byLocation);
  addSingle(r, H::amountBySuperCategory, s, x.amount);
  if (superCategoryFits) r.setI16(H::unitsBySuperCategory, s, bySuperCategory);
}

// ---- check headers ----

void DayAccumulator::AddCheckToDayTotals(const Line& x) {
  int l = x.location - 1;
  day_.taxAmount[l] += x.taxAmount;
  addUnits(day_.checks[l], 1);
  addUnits(day_.notes[l], x.notes);
  addUnits(day_.customers[l], x.customers);
}

void DayAccumulator::AddCheckToWaiterCard(const Line& x) {
  long n = FindOrAddWaiterCard(x);
  std::string found = names_.waiterName(x.waiterNumber);
  GatheredRecord& card = waiters_.gather(n);
  std::int16_t checks = 0, customers = 0;
  bool checksFit = intSum(card.count(DayCount::Checks), 1, checks);
  bool customersFit = intSum(card.count(DayCount::Customers), x.customers, customers);
  if (checksFit) card.setCount(DayCount::Checks, checks);
  if (customersFit) card.setCount(DayCount::Customers, customers);
  // The short name, blank-padded to the name's 24 places.
  constexpr std::string_view kBlankName = "                        ";
  static_assert(kBlankName.size() == 24 && CheckHeaderRecord::waiterShortName.width <= 24);
  std::array<char, 24> shortName;
  shortName.fill(' ');
  const std::string_view shortText = lineText(*x.rec, CheckHeaderRecord::waiterShortName);
  std::copy(shortText.begin(), shortText.end(), shortName.begin());
  const std::string_view padded(shortName.data(), shortName.size());
  card.setShortName(padded);
  card.setCheckCode(lineText(*x.rec, CheckHeaderRecord::checkCode));
  // A blank name becomes the name found or, when that is blank, the short name.
  card.offerNameIfBlank(found == kBlankName ? padded : std::string_view(found));
}

void DayAccumulator::AddCheckToHourRecord(const Line& x) {
  namespace H = HourStatsRecord;
  if (!x.hourKept) return;
  Record& hour = hours_.edit(x.hour);
  std::int16_t checks = 0, customers = 0, notes = 0;
  bool checksFit = intSum(hour, H::checks, slot_.cell(), 1, checks);
  bool customersFit = intSum(hour, H::customers, slot_.cell(), x.customers, customers);
  bool notesFit = intSum(hour, H::notes, slot_.cell(), x.notes, notes);
  if (checksFit) hour.setI16(H::checks, slot_.cell(), checks);
  if (customersFit) hour.setI16(H::customers, slot_.cell(), customers);
  if (notesFit) hour.setI16(H::notes, slot_.cell(), notes);
}

// ---- finding and adding ----

// A record is counted once what may report an error (its read, the name
// lookup) is done: a flush meanwhile writes the records counted.
long DayAccumulator::FindOrAddWaiterCard(const Line& x) {
  if (long n = waiters_.find(x.waiterNumber)) return n;
  if (counts_.waiterCount + 1 > counts_.waiterCapacity) StopForCapacity(kNoRoomForWaiters);
  long n = static_cast<long>(counts_.waiterCount) + 1;
  waiters_.add(n, readToAdd(*files_.stats.waiters, n, newWaiterCard), x.waiterNumber);
  counts_.waiterCount += 1;
  return n;
}

long DayAccumulator::FindOrAddPluRecord(const Line& x) {
  if (x.nine) return 0;
  if (long n = plus_.find(x.pluCode)) return n;
  if (counts_.pluCount + 1 > counts_.pluCapacity) StopForCapacity(kNoRoomForPlus);
  long n = static_cast<long>(counts_.pluCount) + 1;
  Record plu = readToAdd(*files_.stats.plus, n, newPluRecord);
  std::string name = names_.pluName(x.pluCode).name;
  if (name == std::string(24, ' ')) name = x.rec->get(ItemLineRecord::itemText) + std::string(16, ' ');
  plus_.add(n, plu, x.pluCode).setName(name);
  counts_.pluCount += 1;
  return n;
}

Record DayAccumulator::readToAdd(RecordFile& f, long n, Record (*fresh)()) {
  if (n > f.recordCount()) return fresh();
  Record r = f.read(n);
  const auto& b = r.bytes();
  const bool inUse = b[0] == 0 && std::any_of(b.begin(), b.end(), [](std::uint8_t x) { return x != 0; });
  if (inUse) {
    // The count is below the records in use (an older parameters record put
    // back): the day is refused before anything is written.
    damagedCount_ = true;
    scan_.damagedCount = true;
    ctx_.errors.attempt([&] {
      throw DosError(dos::Overflow, f.name() + ": record " + std::to_string(n) + " in use past the count");
    });
    throw ProgramEnd{1};
  }
  takeForAdd(r, false, fresh);
  return r;
}

void DayAccumulator::StopForCapacity(const char* message) {
  if (gatheringByCode_ && !TakeUpPluIndex()) throw ReadTheLinesAgain{};  // the stop comes in that pass, or an earlier one
  scan_.stop = message;
  flushRecords();
  ctx_.screen.cls();
  ctx_.screen.printAt(2, 2, message);
  ctx_.echoMessage(message);
  ctx_.files.closeAll();
  ctx_.end(kCapacityExitStatus);
}

}  // namespace klv
