// The build of a ranking: the lists from one pass over the statistics file,
// their sort by the kit, the merge into the ranking table and the export file.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <source_location>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/basic.h"
#include "platform/recordfile.h"
#include "platform/sortkit.h"
#include "platform/text.h"
#include "reports/rankings/periodsums.h"
#include "reports/rankings/ranking.h"
#include "shared/dates.h"
#include "shared/records.h"
#include "shared/search.h"
#include "shared/workday.h"
#include "statsdb/records.h"

namespace klv {
namespace {

// The year-array cells of the statistics record of the entity.
struct StatsFields {
  Field status, code, name, shortName, checkCode, salesAmount, salesUnits;
};
constexpr StatsFields kPluStats{PluStatsRecord::status,     PluStatsRecord::pluCode,     PluStatsRecord::name,
                                PluStatsRecord::shortName,  text(1, 0),                  PluStatsRecord::salesAmount,
                                PluStatsRecord::salesUnits};
constexpr StatsFields kWaiterStats{WaiterCardRecord::status,      WaiterCardRecord::waiterNumber,
                                   WaiterCardRecord::name,        WaiterCardRecord::shortName,
                                   WaiterCardRecord::checkCode,   WaiterCardRecord::salesAmount,
                                   WaiterCardRecord::salesUnits};
const StatsFields& statsFields(RankedEntity e) { return e == RankedEntity::Plu ? kPluStats : kWaiterStats; }

// A text field of a record's bytes.
std::string_view textAt(const std::uint8_t* bytes, const Field& f) {
  return {reinterpret_cast<const char*>(bytes + f.offset), f.width};
}

// A little-endian value of a record's bytes.
template <class T>
T valueAt(const std::uint8_t* bytes, const Field& f) {
  static_assert(std::endian::native == std::endian::little, "the files hold little-endian values");
  T v;
  std::memcpy(&v, bytes + f.offset, sizeof v);
  return v;
}

// Table records written with one call.
constexpr long kTableBlock = 1600;

constexpr std::size_t kEntry = HighMoverEntryRecord::kLength;

// The block each run of the pass reads at a time: its buffer is the run's
// own, new to the process, so a smaller one costs fewer first touches than
// the reads it adds.
constexpr std::size_t kRunBlockBytes = std::size_t{1} << 18;

// The records of one list one after another, in a buffer that is not cleared
// first.
class ListImage {
 public:
  ListImage() = default;
  explicit ListImage(std::size_t room) : bytes_(room > 0 ? new std::uint8_t[room * kEntry] : nullptr) {}
  std::uint8_t* at(std::size_t i) { return bytes_.get() + i * kEntry; }
  std::span<std::uint8_t> span() { return {bytes_.get(), records * kEntry}; }
  std::size_t records = 0;

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
};

class RankingBuild {
 public:
  explicit RankingBuild(RankingProgram& p)
      : p_(p),
        stats_(statsFields(p.spec.form->entity)),
        rule_{.roundedUnits = p.spec.units == UnitsRounding::Hundredths,
              .byAmount = p.spec.form->rule == RankingRule::AmountThenUnits,
              .amountFilter = p.spec.form->entity == RankedEntity::Plu && p.parameters.pluAmountFilter == "1"},
        periodSums_(periodSumsFor(rule_)) {}

  void run() {
    writeHeader();
    buildLists();
    for (int n = 0; n < 3; ++n) sortList(n);
    merge();
    p_.exportFile.close();
  }

 private:
  // The class of a PLU by the first character of its code.
  bool inClass(char first) const {
    if (p_.spec.form->entity != RankedEntity::Plu || p_.classLetter == 'T') return true;
    const int s = first < '0' || first > '9' ? 0 : first - '0';
    return s >= 1 && s <= 8 && p_.parameters.classTable.size() >= 8 &&
           p_.parameters.classTable[static_cast<std::size_t>(s - 1)] == p_.classLetter;
  }

  void text(std::string_view t) { exportLines_->text(t); }
  void number(double v) { exportLines_->number(v); }
  void endLine() { exportLines_->endLine(); }
  void lineOfTexts(std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) text(t);
    endLine();
  }

  void writeHeader() {
    const WorkdayFields& w = p_.common.workday;
    p_.exportFile.create(p_.ctx.files, p_.exportName + ".CSV");
    exportLines_.emplace(p_.exportFile);
    lineOfTexts({WorkDateHeading(w)});
    lineOfTexts({"ANALISIS ANUAL"});
    lineOfTexts({w.companyName});
    lineOfTexts({"Ventas del ", p_.sale.shown()});
    lineOfTexts({p_.spec.form->reportTitle});
    if (p_.spec.form->entity == RankedEntity::Plu) {
      lineOfTexts({std::string(1, p_.classLetter), p_.classTitle});
      lineOfTexts({"Posi", "Plu", "Nombre del plu", "Unid", "$/Dia", "Plu", "Nombre dle plu", "Unid", "$/Mes", "Dias",
                   "Plu", "Nombre del plu", "Unid", "$/Anual", "Dias"});
    } else {
      lineOfTexts({"POS", "NUME", "C", "NOMBRE DEL MESERO", "$ VTA/DIA", "NUME", "C", "NOMBRE DEL MESERO",
                   "$ VTA/MES", "DT", "NUME", "C", "NOMBRE DEL MESERO", cp("$ VTA/AÑO"), "DT"});
    }
  }

  void buildLists() {
    for (int n = 0; n < 3; ++n) {
      const std::string name = driveCName(p_.spec.form->listFiles[static_cast<std::size_t>(n)]);
      p_.ctx.files.removeAside(name);
      lists_[n] = p_.ctx.files.openRecords(name, HighMoverEntryRecord::kLength);
      p_.lists.count[static_cast<std::size_t>(n)] = 0;
    }
    if (!p_.statsFile) return;
    last_ = p_.sale.lastSlot();
    monthStart_ = (p_.sale.month - 1) * 31 + 1;
    const long walked = std::max(p_.parameters.recordCount, 0L);
    // Room in each list for an entry of every record walked, not cleared:
    // each run of records puts its entries from the place of its first on.
    for (ListImage& list : images_) list = ListImage(static_cast<std::size_t>(walked));
    std::vector<RecordFile::PassRun> runs = p_.statsFile->sideBySideRuns(1, walked);
    std::vector<RunLists> parts(runs.size());
    for (std::size_t r = 0; r < runs.size(); ++r) parts[r].base = static_cast<std::size_t>(runs[r].first - 1);
    const std::size_t length = p_.statsFile->recordLength();
    p_.statsFile->passSideBySide(runs, kRunBlockBytes,
                                 [&](std::size_t r, long, std::span<const std::uint8_t> bytes) {
                                   const long n = static_cast<long>(bytes.size() / length);
                                   for (long i = 0; i < n; ++i)
                                     if (!take(bytes.data() + static_cast<std::size_t>(i) * length, parts[r], false))
                                       return i;
                                   return n;
                                 });
    // A run stopped short is taken on here, through the error handler: a
    // read that failed, or a damaged record.
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (runs[r].stopped >= runs[r].end) continue;
      RecordBlocks blocks(*p_.statsFile, runs[r].stopped, runs[r].end - 1, RecordBlocks::Hold::None,
                          RecordBlocks::kBlockBytes, RecordBlocks::Layout::Bytes);
      while (blocks.next()) {
        const std::span<const std::uint8_t> block = blocks.bytes();
        for (std::size_t at = 0; at < block.size(); at += length) {
          if (take(block.data() + at, parts[r], false)) continue;
          // The year holds every day the lists add: a cell that is not a
          // number is a damaged file, never a place in a ranking.
          p_.ctx.errors.raise(DosError(dos::IllegalFunctionCall, p_.statsFile->name() + ": a cell that is not a number",
                                       static_cast<int>(std::source_location::current().line())));
          take(block.data() + at, parts[r], true);
        }
      }
    }
    // The runs' entries moved up behind one another, in record order.
    for (std::size_t n = 0; n < 3; ++n) {
      ListImage& list = images_[n];
      std::size_t to = 0;
      for (const RunLists& part : parts) {
        if (part.base != to && part.count[n] > 0) std::memmove(list.at(to), list.at(part.base), part.count[n] * kEntry);
        to += part.count[n];
      }
      list.records = to;
      p_.lists.count[n] = static_cast<long>(to);
    }
    // Each list is written once the pass is over, already in the order its
    // sort gives it: the sort kit then finds it in order and leaves it. The
    // three are put in order side by side, and written one after another.
    std::array<std::exception_ptr, 3> failed{};
    auto order = [&](std::size_t n) {
      try {
        SortSpec spec;
        if (parseSortSpec(rankingSortSpecification(p_.spec, static_cast<int>(n)), spec))
          putInOrder(images_[n], sortedOrder(spec, images_[n].span()));
      } catch (...) {
        failed[n] = std::current_exception();
      }
    };
    {
      // A thread pays for itself from a few thousand records on.
      constexpr std::size_t kRecordsAside = 4096;
      std::vector<std::jthread> helpers;
      std::size_t aside = 1;
      for (; aside < 3 && images_[aside].records >= kRecordsAside; ++aside) {
        try {
          helpers.emplace_back(order, aside);
        } catch (const std::system_error&) {
          break;  // no more threads to be had: the rest is done here
        }
      }
      order(0);
      for (std::size_t n = aside; n < 3; ++n) order(n);
    }
    for (std::size_t n = 0; n < 3; ++n) {
      if (failed[n]) std::rethrow_exception(failed[n]);
      if (images_[n].records > 0) lists_[n]->writeRecords(1, images_[n].span());
    }
  }

  // The entries of one run of the pass: from place `base` of each list on.
  struct RunLists {
    std::size_t base = 0;
    std::array<std::size_t, 3> count{};
    Record entry = Record(kEntry, ' ');  // the texts of the record listed, then the sums of each list it enters
  };

  // Record b's entries into the lists, behind its run's; false, taking
  // nothing, for a damaged record (a cell of its year that is not a number)
  // unless damagedToo.
  bool take(const std::uint8_t* b, RunLists& part, bool damagedToo) {
    if (b[stats_.status.offset] != 0 || !inClass(static_cast<char>(b[stats_.code.offset]))) return true;
    const std::array<Period, 3> periods =
        periodSums_(b + stats_.salesAmount.offset, b + stats_.salesUnits.offset, last_, monthStart_);
    if (!damagedToo && (!std::isfinite(periods[2].units) || !std::isfinite(periods[2].amount))) return false;
    bool texts = false;
    for (std::size_t n = 0; n < 3; ++n) {
      const double sum = rule_.roundedUnits ? roundedHundredths(periods[n].units) : periods[n].units;
      if (periods[n].days == 0 || !periodCounts(rule_, sum, periods[n].amount)) continue;
      if (!texts) {
        putRankingListTexts(part.entry, p_.layout, textAt(b, stats_.code), textAt(b, stats_.shortName),
                            textAt(b, stats_.name), textAt(b, stats_.checkCode));
        texts = true;
      }
      putRankingListSums(part.entry, p_.layout, static_cast<float>(sum), periods[n].amount, periods[n].days);
      std::memcpy(images_[n].at(part.base + part.count[n]), part.entry.data(), kEntry);
      ++part.count[n];
    }
    return true;
  }

  // The list records in the order given (record indexes), moved within
  // their buffer; only the records named stay.
  static void putInOrder(ListImage& list, const std::vector<std::uint32_t>& order) {
    const std::size_t n = list.records;
    if (order.size() != n) {
      ListImage kept(order.size());
      for (std::size_t i = 0; i < order.size(); ++i) std::memcpy(kept.at(i), list.at(order[i]), kEntry);
      kept.records = order.size();
      list = std::move(kept);
      return;
    }
    // Each cycle of the order followed once: place `to` takes the record of place order[to].
    std::vector<bool> placed(n);
    std::array<std::uint8_t, kEntry> held;
    for (std::size_t start = 0; start < n; ++start) {
      if (placed[start]) continue;
      std::memcpy(held.data(), list.at(start), kEntry);
      for (std::size_t to = start;;) {
        const std::size_t from = order[to];
        placed[to] = true;
        if (from == start) {
          std::memcpy(list.at(to), held.data(), kEntry);
          break;
        }
        std::memcpy(list.at(to), list.at(from), kEntry);
        to = from;
      }
    }
  }

  void sortList(int n) {
    const std::string name = driveCName(p_.spec.form->listFiles[static_cast<std::size_t>(n)]);
    SortFileInPlace(
        p_.ctx, rankingSortSpecification(p_.spec, n), *lists_[n],
        [&] { lists_[n] = p_.ctx.files.openRecords(name, HighMoverEntryRecord::kLength); }, p_.sortKit);
  }

  void merge() {
    RankingLists& l = p_.lists;
    const std::string tableName = driveCName(p_.spec.form->tableFile);
    p_.ctx.files.removeAside(tableName);
    p_.table = p_.ctx.files.openRecords(tableName, RankingTableRecord::kLength);
    l.unitsTotal = {};
    l.amountTotal = {};
    l.tableLength = std::max({l.count[0], l.count[1], l.count[2]});
    // The list record of a list that has ended.
    const Record none = rankingListRecord(p_.layout, emptyRankingEntry(p_.layout));
    // Each sorted list read whole, as far as its count, into the buffer it
    // was built in (a list shorter than its count reads as zeros past its
    // end); the table laid out and written a block at a time.
    constexpr std::size_t kRow = RankingTableRecord::kLength;
    for (std::size_t n = 0; n < 3; ++n)
      if (l.count[n] > 0) lists_[n]->readRecords(1, images_[n].span());
    std::vector<std::uint8_t> table(static_cast<std::size_t>(std::min(l.tableLength, kTableBlock)) * kRow);
    long tableFirst = 1;
    // The last entry read from each list as the table shows it (the
    // productivity export repeats them); none for a list without entries.
    std::array<std::array<std::uint8_t, RankingTableRecord::kEntryLength>, 3> lastShown{};
    std::array<bool, 3> anyRead{};
    for (long pos = 1; pos <= l.tableLength; ++pos) {
      std::array<const std::uint8_t*, 3> records{};
      for (std::size_t n = 0; n < 3; ++n)
        records[n] = pos > l.count[n] ? none.data() : images_[n].at(static_cast<std::size_t>(pos - 1));
      std::uint8_t* row = table.data() + static_cast<std::size_t>(pos - tableFirst) * kRow;
      putRankingTableRecord(row, p_.layout, static_cast<int>(pos), records);
      const std::array<const std::uint8_t*, 3> shown = tableEntries(row);
      std::array<bool, 3> present{};
      for (std::size_t n = 0; n < 3; ++n) {
        if (pos > l.count[n]) continue;
        present[n] = true;
        l.unitsTotal[n] += valueAt<float>(shown[n], p_.layout.periodUnits);
        l.amountTotal[n] += valueAt<double>(shown[n], p_.layout.periodAmount);
        std::memcpy(lastShown[n].data(), shown[n], RankingTableRecord::kEntryLength);
        anyRead[n] = true;
      }
      exportRow(pos, shown, present);
      const std::size_t laidOut = static_cast<std::size_t>(pos - tableFirst + 1);
      if (laidOut * kRow == table.size() || pos == l.tableLength) {
        p_.table->writeRecords(tableFirst, std::span<const std::uint8_t>(table.data(), laidOut * kRow));
        tableFirst = pos + 1;
      }
    }
    text("ANUAL");
    for (int i = 0; i < 12; ++i) text("");
    endLine();
    if (p_.spec.form->entity == RankedEntity::Waiter) {
      // One more row after "ANUAL" with the last entry read from each list,
      // every group in full: spreadsheets made from this file read it there.
      std::array<const std::uint8_t*, 3> last{};
      for (std::size_t n = 0; n < 3; ++n)
        if (anyRead[n]) last[n] = lastShown[n].data();
      exportRow(l.tableLength + 1, last, {true, true, true});
    }
    for (std::size_t n = 0; n < 3; ++n) {
      text(" ");
      if (n != 1) text(" ");
      number(static_cast<double>(l.count[n]));
      number(l.unitsTotal[n]);
      number(l.amountTotal[n]);
    }
    text(" ");
    endLine();
    exportLines_->flush();
  }

  // The three entries of a table record.
  static std::array<const std::uint8_t*, 3> tableEntries(const std::uint8_t* row) {
    return {row + RankingTableRecord::dayEntry.offset, row + RankingTableRecord::monthEntry.offset,
            row + RankingTableRecord::yearEntry.offset};
  }

  // Row p: the position, then per list its group, or blank items past its
  // end. A group without an entry (nullptr) has empty texts and zeros.
  void exportRow(long pos, const std::array<const std::uint8_t*, 3>& shown, std::array<bool, 3> present) {
    const RankingEntryLayout& l = p_.layout;
    const bool plu = p_.spec.form->entity == RankedEntity::Plu;
    number(static_cast<double>(pos));
    for (std::size_t n = 0; n < 3; ++n) {
      const std::size_t groupItems = n == 0 ? 4 : 5;
      if (!present[n]) {
        for (std::size_t i = 0; i < groupItems; ++i) text(" ");
        continue;
      }
      const std::uint8_t* e = shown[n];
      auto textOf = [e](const Field& f) { return e ? textAt(e, f) : std::string_view(); };
      text(textOf(l.code));
      if (plu) {
        text(textOf(l.name));
        number(e ? static_cast<double>(valueAt<float>(e, l.periodUnits)) : 0.0);
      } else {
        text(textOf(l.checkCode));
        text(textOf(l.name));
      }
      number(e ? valueAt<double>(e, l.periodAmount) : 0.0);
      if (n > 0) number(e ? static_cast<double>(valueAt<std::int16_t>(e, l.saleDays)) : 0.0);
    }
    endLine();
  }

  RankingProgram& p_;
  const StatsFields& stats_;
  const DayRule rule_;
  const PeriodSums periodSums_;
  std::shared_ptr<RecordFile> lists_[3];
  // The records of each list: as the pass makes them, then sorted, then as read back after the sort.
  ListImage images_[3];
  int last_ = 0, monthStart_ = 0;  // the day's slot and its month's first
  std::optional<ExportLines> exportLines_;
};

}  // namespace

std::string driveCName(const char* file) { return std::string("C:") + file; }

void ReadRankingParameters(RankingProgram& p) {
  const Parameters params = p.parametersFile ? readParameters(*p.parametersFile) : parametersFrom(Record(
                                                                                       ParametersRecord::kLength, 0));
  p.parameters.pluAmountFilter = std::string(1, params.optionFlag(ParametersRecord::kPluAmountFilter));
  p.parameters.classTable = padRight(params.classTable, 8);
  p.parameters.printLimit = params.printLimit;
  const float count = p.spec.form->entity == RankedEntity::Plu ? params.pluCount : params.waiterCount;
  // A damaged count (negative, not a number) lists nothing; a count past the
  // records the file holds walks the file.
  p.parameters.recordCount = p.statsFile ? RecordsToWalk(count, *p.statsFile) : 0;
}

void OpenRankingFiles(RankingProgram& p) {
  // The program only reads these files: a missing one reads as empty and is not created.
  Files& files = p.ctx.files;
  auto open = [&files](const char* name, std::size_t length) {
    return files.openRecordsToRead(name, length, RecordAccess::ReadOnlyMissingEmpty);
  };
  p.totalsFile = open(DayTotalsRecord::kFile, DayTotalsRecord::kLength);
  p.parametersFile = open(ParametersRecord::kFile, ParametersRecord::kLength);
  p.statsFile = p.spec.form->entity == RankedEntity::Plu ? open(PluStatsRecord::kFile, PluStatsRecord::kLength)
                                                         : open(WaiterCardRecord::kFile, WaiterCardRecord::kLength);
  ReadRankingParameters(p);
}

void TakeSaleDate(SaleDate& sale) {
  CheckDateYYMMDD(sale.date);
  GetMonthAbbrev(sale.date);
  sale.monthName = sale.date.monthText;
  sale.month = sale.date.monthNumber;
  sale.day = static_cast<int>(val(sale.date.dayText));
  sale.year = WidenYear(sale.date.yearText);
}

void SetRankingClass(RankingProgram& p, char letter) {
  p.classLetter = letter;
  p.classTitle = classTitleOf(letter);
  if (!p.exportName.empty()) p.exportName[0] = letter;
}

std::string rankingSortSpecification(const RankingSpec& spec, int list) {
  const std::string f = driveCName(spec.form->listFiles[static_cast<std::size_t>(list)]);
  const char* keys = spec.form->rule == RankingRule::UnitsThenAmount ? "38\\4\\D\\S\\42\\8\\D\\D\\" : "42\\8\\D\\D\\38\\4\\D\\S\\";
  return "2\\1\\0\\0\\" + f + "\\" + f + "\\0\\53\\N\\N\\0\\" + keys + "0\\Y\\D\\52\\2\\I\\E\\0\\0";
}

void BuildRanking(RankingProgram& p) {
  // The build takes large buffers and gives them back several times over
  // (the lists, their order, the sort kit's copy of each): kept by the
  // allocator rather than handed back to the system, they are not taken
  // afresh, page by page, each time.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  RankingBuild(p).run();
}

}  // namespace klv
