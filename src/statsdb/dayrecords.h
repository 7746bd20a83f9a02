#pragma once
// The day of the waiter cards and PLU records during an accumulation, kept
// apart from the records: every cell a line changes in them is a day cell
// that the clearing of the day sets to 0, so what a record needs is only the
// running value of each such cell and the texts the lines set. The records
// themselves are written in one pass over the file in blocks (read, clear the
// day, put the day's cells and texts, write back), so the memory needed does
// not grow with the file beyond its index of codes.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "statsdb/dayslot.h"

namespace klv {

// The day cells of a card or PLU record that the lines change: four singles
// in both files and, in the cards, two ints.
enum class DayAmount : std::uint8_t { SalesAmount, SalesUnits, CancelledAmount, CancelledUnits };
enum class DayCount : std::uint8_t { Customers, Checks };

// What the lines so far did to one record.
class GatheredRecord {
 public:
  float amount(DayAmount c) const { return singles_[index(c)]; }
  // The single cell takes the sum formed in double precision.
  void add(DayAmount c, double v);
  std::int16_t count(DayCount c) const { return ints_[index(c)]; }
  void setCount(DayCount c, std::int16_t v);
  // The short name and the check code: the last ones set stay.
  void setShortName(std::string_view s);
  void setCheckCode(std::string_view s);
  // The name of an added PLU record.
  void setName(std::string_view s);
  // A card's name when it is blank: only the first candidate that is not
  // blank counts (a blank one leaves the name blank for the next check).
  bool hasNameIfBlank() const { return nameRule_ == NameRule::IfBlank; }
  void offerNameIfBlank(std::string_view s);

 private:
  friend class OpenEndedDay;
  template <class E>
  static constexpr std::size_t index(E e) {
    return static_cast<std::size_t>(e);
  }
  enum class NameRule : std::uint8_t { Keep, Always, IfBlank };
  std::array<float, 4> singles_{};  // from the 0 of the clearing, or the cells an added record was read with
  std::array<std::int16_t, 2> ints_{};
  std::uint8_t setSingles_ = 0, setInts_ = 0;  // the cells the lines set
  bool added_ = false;  // added during the day: not cleared
  bool hasShortName_ = false, hasCheckCode_ = false;
  NameRule nameRule_ = NameRule::Keep;
  std::array<char, 8> code_{};  // an added record's
  std::array<char, 8> shortName_{};
  char checkCode_ = ' ';
  std::array<char, 24> name_{};
};

// Code -> the first record in use with it: an open-addressed table of the
// codes (at most eight bytes, packed into one number), kept at most half full.
class CodeIndex {
 public:
  void clear(std::size_t expected);
  // The record with the key (0: none).
  long find(std::uint64_t key) const;
  // Record n for the key, unless the key has a record already.
  void insert(std::uint64_t key, long n);
  // Fetches the key's place into the caches (a lookup soon to come).
  void prefetch(std::uint64_t key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[home(key)]);
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    long n = 0;  // 0: empty
  };
  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void grow();
  std::vector<Slot> slots_;
  unsigned shift_ = 64;
  std::size_t used_ = 0;
};

// The fields and rules of one of the two files.
struct OpenEndedKind;
extern const OpenEndedKind kWaiterCardDay, kPluRecordDay;

// One of the two files during the day.
class OpenEndedDay {
 public:
  OpenEndedDay(const OpenEndedKind& kind, RecordFile& file, DaySlot slot);
  OpenEndedDay(const OpenEndedDay&) = delete;
  ~OpenEndedDay();
  // The day begins: records 1 to count are the ones it clears; the index of
  // the codes in use (status 0) is read from their leading bytes.
  void start(long count);
  // The same, the leading bytes read on another thread meanwhile: until
  // settle(), the lines gather their days by code (gatherByCode).
  void startAside(long count);
  bool readingAside() const { return aside_ != nullptr; }
  // The reads begun by startAside() are done: settle() will not wait.
  bool asideDone() const;
  // The day gathered for a code while the index is read aside.
  GatheredRecord& gatherByCode(std::string_view code);
  // Waits for the reads begun aside, makes the index of them, and gives
  // each code's gathered day to the code's record. False when a code has no
  // record in use or a read failed: the lines are to be read again, once
  // restartDay() has dropped what they gathered.
  bool settle();
  // Waits for the reads begun aside and drops them (a run that ends before
  // it settles).
  void dropAside();
  // The lines are read again: what they gathered is dropped; the index of
  // the records in the file and the clearing stay. After a read that failed
  // aside, the rest of the index is read here one by one, its error
  // reported, as start() reads it.
  void restartDay();
  // The first record in use with the code (0: none).
  long find(std::string_view code) const;
  // Hints for a line a few lines ahead, so that its lookups find what they
  // need in the caches: the code's place in the index, and (once that is
  // there) the day gathered for its record.
  void prefetchCode(std::string_view code) const { codes_.prefetch(key(code)); }
  void prefetchGathered(std::string_view code) const;
  // The day of record n, marked to be written.
  GatheredRecord& gather(long n);
  // Record n added with the code, from the record as it was read for the
  // addition (its day cells are where its sums start).
  GatheredRecord& add(long n, const Record& read, std::string_view code);
  // The records added after record `count`, as their additions leave them
  // (the record as read, status 0, the code and a PLU's name), by number.
  std::vector<std::pair<long, Record>> addedAfter(long count) const;
  // A test switch: called while a block is held, between its read and its write.
  using BlockPause = std::function<void(RecordFile& file, long first, long count)>;
  void setBlockPause(BlockPause pause) { betweenReadAndWrite_ = std::move(pause); }
  // Writes records 1 to count as the day leaves them, a block at a time,
  // when anything changed since the last write.
  void write(long count);

 private:
  static std::uint64_t key(std::string_view code);
  // The day begun: nothing gathered, the index empty.
  void beginDay(long count);
  // The index from the leading bytes of records 1 to `read` (lead bytes a
  // record), then from records read + 1 to count read one by one.
  void indexFrom(const std::vector<std::uint8_t>& leading, long read, long count);
  // Record n as read, made what the day leaves it.
  void apply(long n, Record& r, long fileRecords) const;

  const OpenEndedKind& kind_;
  RecordFile& file_;
  DaySlot slot_;
  long clearingCount_ = 0, clearedCount_ = 0;  // the records the clearing is to reach, and has reached
  // The gathered day of a record touched by the lines, by record number:
  // gatheredAt_[n] is 1 + its place in gathered_, 0 for a record not touched.
  GatheredRecord* gathered(long n);
  const GatheredRecord* gathered(long n) const;

  // Code -> the first record in use with it, those added during the day included.
  CodeIndex codes_;
  std::vector<std::uint32_t> gatheredAt_;
  std::deque<GatheredRecord> gathered_;
  std::unordered_map<long, Record> addedAsRead_;
  bool changed_ = false;  // since the last write
  BlockPause betweenReadAndWrite_;
  // The leading bytes being read on another thread, and the days gathered
  // by code meanwhile (codes: key -> 1 + place in byCode_).
  struct Aside;
  std::unique_ptr<Aside> aside_, unsettled_;  // unsettled_: reads that failed, completed by restartDay()
  CodeIndex codesAside_;
  std::vector<std::uint64_t> keysAside_;
  std::deque<GatheredRecord> byCode_;
};

}  // namespace klv
