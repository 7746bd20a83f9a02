// The build of a ranking: the lists from one pass over the statistics file,
// their sort by the kit, the merge into the ranking table and the export file.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/basic.h"
#include "platform/sortkit.h"
#include "platform/text.h"
#include "reports/rankings/ranking.h"
#include "shared/records.h"
#include "shared/rounding.h"
#include "statsdb/records.h"

namespace klv {
namespace {

// The period sums of one entity.
struct Period {
  double units = 0, amount = 0;
  int days = 0;
};

double roundedHundredths(double v) { return RoundToCents(v) / 100; }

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

class RankingBuild {
 public:
  explicit RankingBuild(RankingProgram& p)
      : p_(p),
        stats_(statsFields(p.spec.form->entity)),
        byAmount_(p.spec.form->rule == RankingRule::AmountThenUnits),
        amountFilter_(p.spec.form->entity == RankedEntity::Plu && p.parameters.pluAmountFilter == "1"),
        rounded_(p.spec.units == UnitsRounding::Hundredths) {}

  void run() {
    writeHeader();
    buildLists();
    for (int n = 0; n < 3; ++n) sortList(n);
    merge();
    p_.exportFile.close();
  }

 private:
  // A day's units as the program takes them.
  double dayUnits(float cell) const { return rounded_ ? roundedHundredths(cell) : static_cast<double>(cell); }
  bool counts(double units, double amount) const {
    if (byAmount_) return amount != 0;
    return units != 0 && (!amountFilter_ || amount != 0);
  }

  bool inClass(const std::string& code) const {
    if (p_.spec.form->entity != RankedEntity::Plu || p_.classLetter == 'T') return true;
    const int s = code.empty() || code[0] < '0' || code[0] > '9' ? 0 : code[0] - '0';
    return s >= 1 && s <= 8 && p_.parameters.classTable.size() >= 8 &&
           p_.parameters.classTable[static_cast<std::size_t>(s - 1)] == p_.classLetter;
  }

  void writeHeader() {
    const WorkdayFields& w = p_.common.workday;
    ExportFile& x = p_.exportFile;
    x.create(p_.ctx.files, p_.exportName + ".CSV");
    x.line({ExportItem::str("FECHA: " + w.workDay + "-" + w.workMonthName + "-" + w.workYear)});
    x.line({ExportItem::str("ANALISIS ANUAL")});
    x.line({ExportItem::str(w.companyName)});
    x.line({ExportItem::str("Ventas del "), ExportItem::str(p_.sale.shown())});
    x.line({ExportItem::str(p_.spec.form->reportTitle)});
    if (p_.spec.form->entity == RankedEntity::Plu) {
      x.line({ExportItem::str(std::string(1, p_.classLetter)), ExportItem::str(p_.classTitle)});
      lineOfTexts({"Posi", "Plu", "Nombre del plu", "Unid", "$/Dia", "Plu", "Nombre dle plu", "Unid", "$/Mes",
                   "Dias", "Plu", "Nombre del plu", "Unid", "$/Anual", "Dias"});
    } else {
      lineOfTexts({"POS", "NUME", "C", "NOMBRE DEL MESERO", "$ VTA/DIA", "NUME", "C", "NOMBRE DEL MESERO",
                   "$ VTA/MES", "DT", "NUME", "C", "NOMBRE DEL MESERO", "$ VTA/AÑO", "DT"});
    }
  }

  void lineOfTexts(std::initializer_list<const char*> texts) {
    std::vector<ExportItem> items;
    for (const char* t : texts) items.push_back(ExportItem::str(cp(t)));
    p_.exportFile.line(items);
  }

  void buildLists() {
    for (int n = 0; n < 3; ++n) {
      const std::string name = driveCName(p_.spec.form->listFiles[static_cast<std::size_t>(n)]);
      p_.ctx.files.removeIfExists(name);
      lists_[n] = p_.ctx.files.openRecords(name, HighMoverEntryRecord::kLength);
      p_.lists.count[static_cast<std::size_t>(n)] = 0;
    }
    if (!p_.statsFile) return;
    const int last = p_.sale.lastSlot();
    const int monthStart = (p_.sale.month - 1) * 31 + 1;
    // Room for every record in each list at once: growing them step by step
    // costs more than the pass itself.
    std::vector<std::uint8_t> listBytes[3];
    const long most = std::min(p_.parameters.recordCount, p_.statsFile->recordCount());
    for (auto& bytes : listBytes) bytes.reserve(static_cast<std::size_t>(most) * HighMoverEntryRecord::kLength);
    for (long r = 1; r <= p_.parameters.recordCount; ++r) {
      const Record rec = p_.statsFile->read(r);
      if (rec.byte(stats_.status.offset) != 0) continue;
      const std::string code = rec.get(stats_.code);
      if (!inClass(code)) continue;
      Period periods[3];
      const std::uint8_t* amounts = rec.data() + stats_.salesAmount.offset;
      const std::uint8_t* units = rec.data() + stats_.salesUnits.offset;
      for (int s = 1; s <= last; ++s) {
        const double amount = singleAt(amounts + 4 * (s - 1));
        const double dayUnitsValue = dayUnits(singleAt(units + 4 * (s - 1)));
        if (!counts(dayUnitsValue, amount)) continue;
        // The slot adds to the year; from the month's first day to the month; the day to the day.
        for (int n = s == last ? 0 : s >= monthStart ? 1 : 2; n < 3; ++n) {
          periods[n].units += dayUnitsValue;
          periods[n].amount += amount;
          ++periods[n].days;
        }
      }
      RankingEntry e;
      e.code = code;
      e.shortName = rec.get(stats_.shortName);
      e.name = rec.get(stats_.name);
      if (stats_.checkCode.width) e.checkCode = rec.get(stats_.checkCode);
      for (int n = 0; n < 3; ++n) {
        const double sum =
            p_.spec.units == UnitsRounding::Hundredths ? roundedHundredths(periods[n].units) : periods[n].units;
        if (periods[n].days == 0 || !counts(sum, periods[n].amount)) continue;
        e.units = static_cast<float>(sum);
        e.amount = periods[n].amount;
        e.saleDays = periods[n].days;
        ++p_.lists.count[static_cast<std::size_t>(n)];
        const Record entry = rankingListRecord(p_.layout, e);
        listBytes[n].insert(listBytes[n].end(), entry.bytes().begin(), entry.bytes().end());
      }
    }
    // Each list is written whole once the pass is over, already in the order
    // its sort gives it: the sort kit then finds it in order and leaves it.
    for (int n = 0; n < 3; ++n) {
      SortSpec order;
      if (parseSortSpec(rankingSortSpecification(p_.spec, n), order)) listBytes[n] = sortedRecords(order, listBytes[n]);
      lists_[n]->writeAll(listBytes[n]);
    }
  }

  // A single of a year array as the files hold it (little-endian).
  static float singleAt(const std::uint8_t* p) {
    const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    float f;
    std::memcpy(&f, &u, 4);
    return f;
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
    p_.ctx.files.removeIfExists(tableName);
    p_.table = p_.ctx.files.openRecords(tableName, RankingTableRecord::kLength);
    l.unitsTotal = {};
    l.amountTotal = {};
    l.tableLength = std::max({l.count[0], l.count[1], l.count[2]});
    const RankingEntry none = emptyRankingEntry(p_.layout);
    // The last entry read from each list (the productivity export repeats
    // them); empty texts and zeros for a list without entries.
    std::array<RankingEntry, 3> lastRead{};
    // The sorted lists are read whole, the table written whole.
    std::vector<std::uint8_t> sorted[3];
    for (std::size_t n = 0; n < 3; ++n) sorted[n] = lists_[n]->readAll();
    std::vector<std::uint8_t> tableBytes;
    // The export rows go out in blocks.
    constexpr std::size_t kRowsPerWrite = 512;
    std::vector<std::vector<ExportItem>> rows;
    tableBytes.reserve(static_cast<std::size_t>(l.tableLength) * RankingTableRecord::kLength);
    constexpr std::size_t kEntry = HighMoverEntryRecord::kLength;
    for (long pos = 1; pos <= l.tableLength; ++pos) {
      std::array<RankingEntry, 3> e{none, none, none};
      for (std::size_t n = 0; n < 3; ++n) {
        if (pos > l.count[n]) continue;
        const std::size_t at = static_cast<std::size_t>(pos - 1) * kEntry;
        const Record rec = at + kEntry <= sorted[n].size()
                               ? Record(std::vector<std::uint8_t>(sorted[n].begin() + static_cast<long>(at),
                                                                  sorted[n].begin() + static_cast<long>(at + kEntry)))
                               : Record(kEntry, 0);
        e[n] = rankingEntryFrom(p_.layout, rec);
        e[n].name = e[n].displayName();
        l.unitsTotal[n] += e[n].units;
        l.amountTotal[n] += e[n].amount;
        lastRead[n] = e[n];
      }
      const Record row = rankingTableRecord(p_.layout, static_cast<int>(pos), e[0], e[1], e[2]);
      tableBytes.insert(tableBytes.end(), row.bytes().begin(), row.bytes().end());
      rows.push_back(exportRow(pos, e, {pos <= l.count[0], pos <= l.count[1], pos <= l.count[2]}));
      if (rows.size() == kRowsPerWrite) {
        p_.exportFile.lines(rows);
        rows.clear();
      }
    }
    p_.exportFile.lines(rows);
    p_.table->writeAll(tableBytes);
    std::vector<ExportItem> annual{ExportItem::str("ANUAL")};
    for (int i = 0; i < 12; ++i) annual.push_back(ExportItem::str(""));
    p_.exportFile.line(annual);
    if (p_.spec.form->entity == RankedEntity::Waiter) {
      // One more row after "ANUAL" with the last entry read from each list,
      // every group in full: spreadsheets made from this file read it there.
      p_.exportFile.line(exportRow(l.tableLength + 1, lastRead, {true, true, true}));
    }
    const auto blank = ExportItem::str(" ");
    p_.exportFile.line({blank, blank, ExportItem::num(static_cast<double>(l.count[0])), ExportItem::num(l.unitsTotal[0]),
                        ExportItem::num(l.amountTotal[0]), blank, ExportItem::num(static_cast<double>(l.count[1])),
                        ExportItem::num(l.unitsTotal[1]), ExportItem::num(l.amountTotal[1]), blank, blank,
                        ExportItem::num(static_cast<double>(l.count[2])), ExportItem::num(l.unitsTotal[2]),
                        ExportItem::num(l.amountTotal[2]), blank});
  }

  // Row p: the position, then per list its group, or blank items past its end.
  std::vector<ExportItem> exportRow(long pos, const std::array<RankingEntry, 3>& e, std::array<bool, 3> present) {
    std::vector<ExportItem> items{ExportItem::num(static_cast<double>(pos))};
    const bool plu = p_.spec.form->entity == RankedEntity::Plu;
    for (std::size_t n = 0; n < 3; ++n) {
      const std::size_t groupItems = n == 0 ? 4 : 5;
      if (!present[n]) {
        for (std::size_t i = 0; i < groupItems; ++i) items.push_back(ExportItem::str(" "));
        continue;
      }
      items.push_back(ExportItem::str(e[n].code));
      if (plu) {
        items.push_back(ExportItem::str(e[n].name));
        items.push_back(ExportItem::num(static_cast<double>(e[n].units)));
      } else {
        items.push_back(ExportItem::str(e[n].checkCode));
        items.push_back(ExportItem::str(e[n].name));
      }
      items.push_back(ExportItem::num(e[n].amount));
      if (n > 0) items.push_back(ExportItem::num(static_cast<double>(e[n].saleDays)));
    }
    return items;
  }

  RankingProgram& p_;
  const StatsFields& stats_;
  const bool byAmount_, amountFilter_, rounded_;
  std::shared_ptr<RecordFile> lists_[3];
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
  // A damaged count (negative, not a number) lists nothing.
  p.parameters.recordCount = count >= 1 && count < 1e9f ? static_cast<long>(count) : 0;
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
  sale.year = (sale.date.yearText < "80" ? "20" : "19") + sale.date.yearText;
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

void BuildRanking(RankingProgram& p) { RankingBuild(p).run(); }

}  // namespace klv
