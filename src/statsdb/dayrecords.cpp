#include "statsdb/dayrecords.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <span>
#include <thread>

#include "statsdb/records.h"
#include "statsdb/statsfiles.h"

namespace klv {

struct OpenEndedKind {
  std::array<Field, 4> amounts;  // DayAmount order
  std::array<Field, 2> counts;   // DayCount order
  std::size_t countFields;
  Field status, code, name, shortName, checkCode;  // checkCode: width 0 where there is none
  bool (*clearDay)(Record&, DaySlot);
  Record (*fresh)();
};

const OpenEndedKind kWaiterCardDay{
    .amounts = {WaiterCardRecord::salesAmount, WaiterCardRecord::salesUnits, WaiterCardRecord::cancelledAmount,
                WaiterCardRecord::cancelledUnits},
    .counts = {WaiterCardRecord::customers, WaiterCardRecord::checks},
    .countFields = 2,
    .status = WaiterCardRecord::status,
    .code = WaiterCardRecord::waiterNumber,
    .name = WaiterCardRecord::name,
    .shortName = WaiterCardRecord::shortName,
    .checkCode = WaiterCardRecord::checkCode,
    .clearDay = clearWaiterCardDay,
    .fresh = newWaiterCard,
};

// With countFields at 0 the loops over the int cells do nothing for a PLU record, so the empty
// counts are never used as fields.
const OpenEndedKind kPluRecordDay{
    .amounts = {PluStatsRecord::salesAmount, PluStatsRecord::salesUnits, PluStatsRecord::cancelledAmount,
                PluStatsRecord::cancelledUnits},
    .counts = {},
    .countFields = 0,
    .status = PluStatsRecord::status,
    .code = PluStatsRecord::pluCode,
    .name = PluStatsRecord::name,
    .shortName = PluStatsRecord::shortName,
    .checkCode = text(1, 0),
    .clearDay = clearPluRecordDay,
    .fresh = newPluRecord,
};

namespace {
constexpr std::string_view kBlankName = "                        ";  // 24
static_assert(kBlankName.size() == 24);

template <std::size_t N>
void copyText(std::array<char, N>& to, std::string_view s) {
  to.fill(' ');
  std::copy_n(s.begin(), std::min(N, s.size()), to.begin());
}
template <std::size_t N>
std::string_view view(const std::array<char, N>& a, std::size_t n = N) {
  return std::string_view(a.data(), n);
}
}  // namespace

// ---- GatheredRecord ----

void GatheredRecord::add(DayAmount c, double v) {
  float& cell = singles_[index(c)];
  // The sum is rounded to float at every line, so joining several additions into one could change
  // the stored bits.
  cell = static_cast<float>(static_cast<double>(cell) + v);
  setSingles_ |= static_cast<std::uint8_t>(1u << index(c));
}

// Replaces the cell instead of adding to it: the caller passes the finished sum.
void GatheredRecord::setCount(DayCount c, std::int16_t v) {
  ints_[index(c)] = v;
  setInts_ |= static_cast<std::uint8_t>(1u << index(c));
}

void GatheredRecord::setShortName(std::string_view s) {
  copyText(shortName_, s);
  hasShortName_ = true;
}

void GatheredRecord::setCheckCode(std::string_view s) {
  checkCode_ = s.empty() ? ' ' : s[0];
  hasCheckCode_ = true;
}

void GatheredRecord::setName(std::string_view s) {
  copyText(name_, s);
  nameRule_ = NameRule::Always;
}

void GatheredRecord::offerNameIfBlank(std::string_view s) {
  // The comparison needs all 24 spaces: a shorter run of spaces or an empty text would be taken as
  // a name and close the offer to later checks.
  if (nameRule_ != NameRule::Keep || s == kBlankName) return;
  copyText(name_, s);
  nameRule_ = NameRule::IfBlank;
}

// ---- CodeIndex ----

void CodeIndex::clear(std::size_t expected) {
  std::size_t size = 16;
  while (size < 2 * expected) size *= 2;
  slots_.assign(size, Slot{});
  shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
  used_ = 0;
}

long CodeIndex::find(std::uint64_t key) const {
  if (slots_.empty()) return 0;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(key);; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.n == 0) return 0;
    if (s.key == key) return s.n;
  }
}

void CodeIndex::insert(std::uint64_t key, long n) {
  if (2 * (used_ + 1) > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(key);; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (s.n == 0) {
      s = Slot{key, n};
      ++used_;
      return;
    }
    if (s.key == key) return;
  }
}

void CodeIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  clear(std::max<std::size_t>(old.size(), 8));
  for (const Slot& s : old)
    if (s.n != 0) insert(s.key, s.n);
}

// ---- OpenEndedDay ----

std::uint64_t OpenEndedDay::key(std::string_view code) {
  // Packs the bytes into one number, first byte highest, so "AB" becomes 0x4142. More than 8 bytes
  // would push the first ones out and let different codes share a key.
  std::uint64_t k = 0;
  for (char c : code) k = k << 8 | static_cast<unsigned char>(c);
  return k;
}

struct OpenEndedDay::Aside {
  std::vector<std::uint8_t> leading;
  long read = 0;  // the records whose leading bytes were read
  std::atomic<bool> done{false};
  std::jthread reader;
};

OpenEndedDay::OpenEndedDay(const OpenEndedKind& kind, RecordFile& file, DaySlot slot)
    : kind_(kind), file_(file), slot_(slot) {}

OpenEndedDay::~OpenEndedDay() = default;

void OpenEndedDay::beginDay(long count) {
  clearingCount_ = count;
  clearedCount_ = 0;
  gathered_.clear();
  gatheredAt_.assign(static_cast<std::size_t>(std::max(count, 0L)) + 1, 0);
  addedAsRead_.clear();
  codes_.clear(static_cast<std::size_t>(std::max(count, 0L)));
  aside_.reset();
  unsettled_.reset();
  codesAside_.clear(0);
  keysAside_.clear();
  byCode_.clear();
  changed_ = true;  // the clearing
}

void OpenEndedDay::start(long count) {
  beginDay(count);
  // The index of the codes in use, from each record's leading bytes (read
  // alone: a read of whole records for it was measured slower, since it
  // copies every byte of the file), read side by side.
  std::vector<std::uint8_t> leading(static_cast<std::size_t>(std::max(count, 0L)) * kind_.code.end());
  indexFrom(leading, file_.readLeadings(1, kind_.code.end(), leading), count);
}

void OpenEndedDay::startAside(long count) {
  beginDay(count);
  auto aside = std::make_unique<Aside>();
  aside->leading.resize(static_cast<std::size_t>(std::max(count, 0L)) * kind_.code.end());
  Aside* a = aside.get();
  a->reader = std::jthread([this, a] {
    a->read = file_.readLeadings(1, kind_.code.end(), a->leading);
    a->done.store(true, std::memory_order_release);
  });
  codesAside_.clear(1024);  // grows with the codes the lines bring, not with the file
  aside_ = std::move(aside);
}

void OpenEndedDay::dropAside() { aside_.reset(); }

bool OpenEndedDay::asideDone() const { return aside_ && aside_->done.load(std::memory_order_acquire); }

GatheredRecord& OpenEndedDay::gatherByCode(std::string_view code) {
  changed_ = true;
  const std::uint64_t k = key(code);
  if (const long at = codesAside_.find(k)) return byCode_[static_cast<std::size_t>(at - 1)];
  byCode_.emplace_back();
  keysAside_.push_back(k);
  codesAside_.insert(k, static_cast<long>(byCode_.size()));
  return byCode_.back();
}

bool OpenEndedDay::settle() {
  if (!aside_) return true;
  aside_->reader.join();
  std::unique_ptr<Aside> aside = std::move(aside_);
  bool whole = aside->read == clearingCount_;
  if (whole) {
    indexFrom(aside->leading, aside->read, clearingCount_);
    for (std::size_t i = 0; i < keysAside_.size() && whole; ++i) {
      const long n = codes_.find(keysAside_[i]);
      if (n == 0)
        whole = false;
      else
        gather(n) = byCode_[i];
    }
  } else {
    // A read failed: the rest of the index is read, its error reported,
    // when the lines are read again (restartDay), as before the first line.
    unsettled_ = std::move(aside);
  }
  codesAside_.clear(0);
  keysAside_.clear();
  byCode_.clear();
  return whole;
}

void OpenEndedDay::restartDay() {
  gathered_.clear();
  std::fill(gatheredAt_.begin(), gatheredAt_.end(), 0);
  addedAsRead_.clear();
  changed_ = true;
  if (unsettled_) {
    const std::unique_ptr<Aside> aside = std::move(unsettled_);
    indexFrom(aside->leading, aside->read, clearingCount_);
  }
}

void OpenEndedDay::indexFrom(const std::vector<std::uint8_t>& leading, long read, long count) {
  // A read that fails ends the clearing there: the records before it are
  // the ones cleared. For each code its first record only; the codes are
  // put in the index once they are all read: between reads, each insertion
  // would find its part of the index out of the caches.
  const std::size_t lead = kind_.code.end();
  std::vector<std::pair<std::uint64_t, long>> inUse;
  inUse.reserve(static_cast<std::size_t>(std::max(count, 0L)));
  auto take = [&](long n, const std::uint8_t* bytes) {
    if (bytes[kind_.status.offset] == 0)
      inUse.emplace_back(key(std::string_view(reinterpret_cast<const char*>(bytes) + kind_.code.offset, kind_.code.width)),
                         n);
    clearedCount_ = n;
  };
  for (long n = 1; n <= read; ++n) take(n, leading.data() + static_cast<std::size_t>(n - 1) * lead);
  // From a record whose read failed on, one by one, so that its error is
  // reported as any read's.
  std::array<std::uint8_t, 8> one{};
  for (long n = read + 1; n <= count; ++n) {
    file_.readLeading(n, std::span(one.data(), lead));
    take(n, one.data());
  }
  for (const auto& [k, n] : inUse) codes_.insert(k, n);
}

long OpenEndedDay::find(std::string_view code) const { return codes_.find(key(code)); }

void OpenEndedDay::prefetchGathered(std::string_view code) const {
  const auto n = static_cast<std::size_t>(codes_.find(key(code)));
  if (n != 0 && n < gatheredAt_.size() && gatheredAt_[n] != 0) __builtin_prefetch(&gathered_[gatheredAt_[n] - 1]);
}

GatheredRecord* OpenEndedDay::gathered(long n) {
  const auto i = static_cast<std::size_t>(n);
  return i < gatheredAt_.size() && gatheredAt_[i] != 0 ? &gathered_[gatheredAt_[i] - 1] : nullptr;
}

const GatheredRecord* OpenEndedDay::gathered(long n) const { return const_cast<OpenEndedDay*>(this)->gathered(n); }

GatheredRecord& OpenEndedDay::gather(long n) {
  changed_ = true;
  if (GatheredRecord* g = gathered(n)) return *g;
  const auto i = static_cast<std::size_t>(n);
  if (i >= gatheredAt_.size()) gatheredAt_.resize(i + 1, 0);
  gathered_.emplace_back();
  gatheredAt_[i] = static_cast<std::uint32_t>(gathered_.size());
  return gathered_.back();
}

GatheredRecord& OpenEndedDay::add(long n, const Record& read, std::string_view code) {
  GatheredRecord& g = gather(n);
  g.added_ = true;
  copyText(g.code_, code);
  for (std::size_t i = 0; i < g.singles_.size(); ++i) g.singles_[i] = read.single(kind_.amounts[i], slot_.cell());
  for (std::size_t i = 0; i < kind_.countFields; ++i) g.ints_[i] = read.i16(kind_.counts[i], slot_.cell());
  codes_.insert(key(code), n);
  addedAsRead_.insert_or_assign(n, read);
  return g;
}

std::vector<std::pair<long, Record>> OpenEndedDay::addedAfter(long count) const {
  std::vector<std::pair<long, Record>> out;
  for (const auto& [n, read] : addedAsRead_) {
    if (n <= count) continue;
    const GatheredRecord& g = *gathered(n);
    Record r = read;
    r.setByte(kind_.status.offset, 0);
    r.set(kind_.code, view(g.code_, kind_.code.width));
    if (g.nameRule_ == GatheredRecord::NameRule::Always) r.set(kind_.name, view(g.name_));
    out.emplace_back(n, std::move(r));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

void OpenEndedDay::apply(long n, Record& r, long fileRecords) const {
  const OpenEndedKind& k = kind_;
  if (n <= clearedCount_) k.clearDay(r, slot_);
  const GatheredRecord* found = gathered(n);
  if (!found) return;
  const GatheredRecord& g = *found;
  if (g.added_) {
    takeForAdd(r, n > fileRecords, k.fresh);
    r.setByte(k.status.offset, 0);
    r.set(k.code, view(g.code_, k.code.width));
  }
  for (std::size_t i = 0; i < g.singles_.size(); ++i)
    if (g.setSingles_ & (1u << i)) r.setSingle(k.amounts[i], slot_.cell(), g.singles_[i]);
  for (std::size_t i = 0; i < k.countFields; ++i)
    if (g.setInts_ & (1u << i)) r.setI16(k.counts[i], slot_.cell(), g.ints_[i]);
  if (g.hasShortName_) r.set(k.shortName, view(g.shortName_));
  if (g.hasCheckCode_) r.set(k.checkCode, std::string_view(&g.checkCode_, 1));
  if (g.nameRule_ == GatheredRecord::NameRule::Always ||
      (g.nameRule_ == GatheredRecord::NameRule::IfBlank && r.get(k.name) == kBlankName))
    r.set(k.name, view(g.name_));
}

void OpenEndedDay::write(long count) {
  if (!changed_) return;
  // Every record the clearing reaches is written back, changed or not, so
  // that the file ends as long as a record-by-record clearing leaves it. A
  // record written before is cleared and given its day again, to the same
  // bytes.
  if (clearedCount_ < clearingCount_) count = clearedCount_;  // the clearing did not end
  const long fileRecords = file_.recordCount();
  // Each block is held from its read to its write: an editor's save into one
  // of its records waits ("pd...") and then finds the day written.
  RecordBlocks pass(file_, 1, count, RecordBlocks::Hold::EachBlock);
  while (pass.next()) {
    const std::span<Record> b = pass.records();
    if (betweenReadAndWrite_) betweenReadAndWrite_(file_, pass.first(), static_cast<long>(b.size()));
    for (std::size_t i = 0; i < b.size(); ++i) apply(pass.first() + static_cast<long>(i), b[i], fileRecords);
    pass.write();
  }
  changed_ = false;
}

}  // namespace klv
