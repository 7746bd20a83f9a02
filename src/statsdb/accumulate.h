#pragma once
// The accumulation of one POS day file into a day slot of the statistics
// files, shared by the sales interfaces (IN2KLV, INTKLV and the loop-only
// build): the day's cells are cleared, every check header and item line is
// added into the day totals, the waiter card, the PLU record, the hour record
// and the hour-day record, and the day's totals record is written last.
//
// The lines' effects are gathered in memory and written when the day ends or
// the run stops (capacity, run-time error), so that the files end as if each
// line had read and written its records at once. Every cell a line changes in
// a card or PLU record is a day cell that the clearing sets to 0, so what is
// kept per record is only the running value of each such cell and the texts
// the lines set; the writing is then one pass over each file in blocks (read,
// clear the day, apply, write back), and the memory does not grow with the
// files. Cards and PLU records are found through an index of code -> first
// record number in use, built from the records' leading bytes (the PLU
// records' on another thread while the lines are read: see
// AccumulateDayFile). The hour records and the slot's hour-day records are
// held whole.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/context.h"
#include "statsdb/dayrecords.h"
#include "statsdb/posfiles.h"
#include "statsdb/progressfigure.h"
#include "statsdb/statsfiles.h"

namespace klv {

// Where the scan of the day file got to, for the run's report.
struct ScanResult {
  long lastRecord = 0;  // the last record read (0: none)
  char endType = 0;     // the line type that ended the scan (0: the end of the file)
  std::string stop;     // why the run stopped during the day (empty: it did not)
  long outsideHours = 0;  // counted lines whose hour is not 1 to 24 (nothing in the hour files)
  bool damagedCount = false;  // refused before anything was written: a count below the records in use
};

struct AccumulateConfig {
  // Where the running record number shows (15 on 7, "######").
  int progressRow = 12, progressCol = 43;
  // Called before each day-file record is read (after the progress shows).
  std::function<void(long recordNumber)> beforeLine;
  // A test switch: called while a block of cards or PLU records is held,
  // between its read and its write.
  OpenEndedDay::BlockPause betweenBlockReadAndWrite;
  // How the index of the PLU records is read: on another thread while the
  // lines are read, and taken up as soon as it is whole; the same, taken up
  // only when the lines end (a test switch: every line gathers by code); or
  // before the first line (so too with a pause between lines).
  enum class PluIndex { Aside, AsideToTheEnd, First };
  PluIndex pluIndex = PluIndex::Aside;
};

// The files the accumulation works on, opened by the caller.
struct InterfaceFiles {
  std::shared_ptr<RecordFile> dayFile;     // ORDER1.QUE
  std::shared_ptr<RecordFile> parameters;  // TEMPLU.KLV (record 1 holds the counts)
  StatsFiles stats;
};

// Texts of the capacity stop, shown at (2,2) on a cleared screen.
inline constexpr const char* kNoRoomForWaiters = "NO HAY ESPACIO PARA MESEROS...";
inline constexpr const char* kNoRoomForPlus = "NO HAY ESPACIO PARA PLUS...";
// Exit status of a run stopped by a capacity.
inline constexpr int kCapacityExitStatus = 1;

class DayAccumulator {
 public:
  DayAccumulator(ProgramContext& ctx, InterfaceFiles files, DaySlot slot, StatsCounts counts, int& fileMissing,
                 AccumulateConfig config = {});

  // While the day is accumulated, a run-time error that ends the run first
  // writes out what the lines so far changed and then goes to the program's
  // handler; a missing file (a name lookup) or a record held elsewhere goes
  // to the handler first, which lets the run go on (should it end the run,
  // the same writing follows). A null handler: the error goes on to the
  // caller, once the same is written.
  // A handler of the missing-file form takes a missing file (error 53: a
  // name lookup) by setting the file-missing flag and going on, nothing shown.
  enum class MissingFile { Ends, GoesOn };
  void setProgramHandler(ErrorHook::Handler programHandler, MissingFile missingFile = MissingFile::Ends) {
    programHandler_ = std::move(programHandler);
    missingFile_ = missingFile;
  }

  // Clear the day, scan the day file from record 2, write the day totals.
  void AccumulateDayFile();

  // The line steps, on the current line (exposed for the loop-only build).
  void AccumulateLine(const Record& line);

  const StatsCounts& counts() const { return counts_; }
  const ScanResult& scan() const { return scan_; }
  const DayTotals& dayTotals() const { return day_; }
  DaySlot slot() const { return slot_; }

 private:
  // Hour and hour-day records changed in memory; each written once by flush().
  class RecordCache {
   public:
    explicit RecordCache(RecordFile& f) : file_(f) {}
    Record& get(long n);            // read on first use
    Record& edit(long n);           // the same, marked to be written
    void put(long n, Record r, bool dirty);
    void flush();
    void clear() {
      entries_.clear();
      lastN_ = 0;
      last_ = nullptr;
    }

   private:
    struct Entry {
      Record rec;
      bool dirty = false;
    };
    Entry& entry(long n);
    RecordFile& file_;
    std::unordered_map<long, Entry> entries_;
    // The entry used last (the lines of a check share their hour).
    long lastN_ = 0;
    Entry* last_ = nullptr;
  };

  // What the steps take from the current line.
  struct Line {
    const Record* rec;
    std::string_view waiterNumber;  // 91-94 (in the line)
    int location;              // 1-9
    long hour;                 // record number (0 read as 24)
    bool hourKept;             // 1 to 24: only such hours reach the hour files
    // Item lines.
    std::string_view pluCode;  // 31-35 (in the line)
    bool voided, nine;
    int superCategory;
    double amount, quantity;
    // Check headers.
    double checkValue, taxAmount, customers, notes;
  };

  void ClearDay();
  void ClearHourDay();
  // The scan of the day file from record 2, each line through AccumulateLine.
  void AccumulateLines();
  // The PLU index read aside is waited for and taken up: the days gathered
  // by code go to their records. False when the lines are to be read again
  // (ReadTheLinesAgain): a code without a record, a read that failed.
  bool TakeUpPluIndex();
  // Before the lines are read again: nothing of them stays.
  void RestartDay();
  struct ReadTheLinesAgain {};
  void AddItemToDayTotals(const Line& line);
  void AddItemToWaiterCard(const Line& line);
  void AddItemToPluRecord(const Line& line);
  void AddItemToHourRecord(const Line& line);
  void AddItemToHourDayRecord(const Line& line);
  void AddCheckToDayTotals(const Line& line);
  void AddCheckToWaiterCard(const Line& line);
  void AddCheckToHourRecord(const Line& line);
  long FindOrAddWaiterCard(const Line& line);
  long FindOrAddPluRecord(const Line& line);  // 0: none (a "9" code)
  [[noreturn]] void StopForCapacity(const char* message);
  // Record n of f as its addition reads it; one in use there (status 0, not
  // a record never written) is a damaged count: error 6, nothing written.
  Record readToAdd(RecordFile& f, long n, Record (*fresh)());

  // A single cell takes the sum formed in double precision (inline: the
  // fields are constants where it is called).
  static void addSingle(Record& r, const Field& f, std::uint32_t i, double v) {
    r.setSingle(f, i, static_cast<float>(static_cast<double>(r.single(f, i)) + v));
  }
  // The sum of an int cell and a value, rounded; false when it does not fit
  // (error 6 through the handler). A step sums its int cells before it
  // changes its record, so a run that this error ends leaves the record as
  // the previous line wrote it.
  bool intSum(std::int16_t cell, double v, std::int16_t& out);
  bool intSum(const Record& r, const Field& f, std::uint32_t i, double v, std::int16_t& out) {
    return intSum(r.i16(f, i), v, out);
  }
  // Writes what the day changed (the cards and PLU records, the hour and
  // hour-day records, then the counts); an error meanwhile ends the flush
  // or lets it go on, as the handler decides.
  void flushRecords();
  // Writes what was gathered while an error is reported. A step therefore
  // does whatever may report an error (sums, searches, name lookups) before
  // it changes its record.
  void flushOnError();
  void showProgress(long n);
  // The lookahead of the line loop: an item line's PLU code looked for in
  // the index this many lines before its turn, its gathered day this many.
  static constexpr std::size_t kCodeAhead = 8, kGatheredAhead = 4;
  void prefetchCode(const Record& line) const;
  void prefetchGathered(const Record& line) const;

  ProgramContext& ctx_;
  InterfaceFiles files_;
  DaySlot slot_;
  StatsCounts counts_;
  AccumulateConfig config_;
  ErrorHook::Handler programHandler_;
  MissingFile missingFile_ = MissingFile::Ends;
  int& fileMissing_;
  int fileMissingAtStart_ = 0;  // as the lines found it: read again, they find it so
  PosNameIndex names_;
  DayTotals day_;
  OpenEndedDay waiters_, plus_;
  RecordCache hours_, hourDays_;
  StatsCounts storedCounts_;  // as TEMPLU.KLV holds them
  bool flushing_ = false;
  bool damagedCount_ = false;  // a record in use past a count: nothing is written
  bool gatheringByCode_ = false;  // the PLU index is being read aside (see AccumulateDayFile)
  ScanResult scan_;
  ProgressFigure progress_;
};

}  // namespace klv
