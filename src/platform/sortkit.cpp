#include "platform/sortkit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>

namespace klv {
namespace {

static_assert(std::endian::native == std::endian::little, "numeric keys are read as little-endian IEEE values");

constexpr int MaxRecordLength = 32767;

std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    auto slash = text.find('\\', start);
    if (slash == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, slash - start));
    start = slash + 1;
  }
}

// A decimal field (leading zeros allowed); false when it is not one.
bool number(std::string_view s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Numbers order with NaN after every number, so the order stays total.
template <class T>
int compareNumbers(const std::uint8_t* a, const std::uint8_t* b) {
  T x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  bool nx = std::isnan(x), ny = std::isnan(y);
  if (nx || ny) return nx == ny ? 0 : (nx ? 1 : -1);
  return x < y ? -1 : (y < x ? 1 : 0);
}

int compareKey(const SortKey& k, const std::uint8_t* a, const std::uint8_t* b) {
  a += k.start - 1;
  b += k.start - 1;
  int c;
  switch (k.type) {
    case 'S': c = compareNumbers<float>(a, b); break;
    case 'D': c = compareNumbers<double>(a, b); break;
    default: c = std::memcmp(a, b, static_cast<std::size_t>(k.length)); break;
  }
  return k.descending ? -c : c;
}

bool before(const SortSpec& spec, const std::uint8_t* a, const std::uint8_t* b) {
  for (const auto& k : spec.keys)
    if (int c = compareKey(k, a, b)) return c < 0;
  return false;
}

// A number as an unsigned integer that orders as compareNumbers does: -0 as
// 0, NaN after every number.
template <class T, class U>
U orderedBits(const std::uint8_t* p) {
  T x;
  std::memcpy(&x, p, sizeof x);
  if (std::isnan(x)) return ~U{0};
  if (x == 0) x = 0;
  U u;
  std::memcpy(&u, &x, sizeof u);
  constexpr U sign = U{1} << (8 * sizeof(U) - 1);
  return u & sign ? ~u : u | sign;
}

std::size_t sortWordBytes(const SortSpec& spec) {
  std::size_t n = 0;
  for (const auto& k : spec.keys) n += static_cast<std::size_t>(k.length);
  return n;
}

// The keys of a record one after another, each as bytes that compare (as
// unsigned bytes, first to last) as compareKey compares the key: text as it
// stands, numbers as orderedBits most significant byte first, a descending
// key inverted. The caller's buffer holds at least sortWordBytes; what
// follows the keys in it is left as it was.
void sortWords(const SortSpec& spec, const std::uint8_t* rec, std::uint8_t* out) {
  std::uint8_t* at = out;
  for (const auto& k : spec.keys) {
    const std::uint8_t* f = rec + k.start - 1;
    const auto n = static_cast<std::size_t>(k.length);
    switch (k.type) {
      case 'S': {
        const std::uint32_t v = __builtin_bswap32(orderedBits<float, std::uint32_t>(f));
        std::memcpy(at, &v, 4);
        break;
      }
      case 'D': {
        const std::uint64_t v = __builtin_bswap64(orderedBits<double, std::uint64_t>(f));
        std::memcpy(at, &v, 8);
        break;
      }
      default: std::memcpy(at, f, n); break;
    }
    if (k.descending)
      for (std::size_t b = 0; b < n; ++b) at[b] = static_cast<std::uint8_t>(~at[b]);
    at += n;
  }
}

// Keys of up to 16 bytes as two words, most significant byte first: they
// order as the records do (zeros past the keys).
struct KeyWords {
  std::uint64_t high, low;
};
__extension__ using Word128 = unsigned __int128;

KeyWords keyWords(const SortSpec& spec, const std::uint8_t* rec) {
  // The keys shifted in one after another, as sortWords lays them out.
  Word128 image = 0;
  unsigned bytes = 0;
  for (const auto& k : spec.keys) {
    const std::uint8_t* f = rec + k.start - 1;
    switch (k.type) {
      case 'S': {
        const std::uint32_t v = orderedBits<float, std::uint32_t>(f);
        image = image << 32 | (k.descending ? ~v : v);
        break;
      }
      case 'D': {
        const std::uint64_t v = orderedBits<double, std::uint64_t>(f);
        image = image << 64 | (k.descending ? ~v : v);
        break;
      }
      default:
        for (int b = 0; b < k.length; ++b) image = image << 8 | static_cast<std::uint8_t>(k.descending ? ~f[b] : f[b]);
        break;
    }
    bytes += static_cast<unsigned>(k.length);
  }
  if (bytes < 16) image <<= 8 * (16 - bytes);
  return {static_cast<std::uint64_t>(image >> 64), static_cast<std::uint64_t>(image)};
}

// The bits of a word from `shift` on, `width` of them (width 0 to 64).
constexpr std::uint64_t bitsOf(std::uint64_t v, int shift, int width) {
  if (width == 0) return 0;
  v >>= shift;
  return width == 64 ? v : v & ((std::uint64_t{1} << width) - 1);
}

// The order of n records by keys of up to 16 bytes whose bits that differ
// from record to record lie within 64 bits: each record's key cut to those
// bits (the bits outside them are alike in every key, so the cut keys order
// as the whole ones), then sorted 11 bits at a time from the last, each pass
// stable, so that records of equal keys keep the order they came in. Empty
// when the differing bits span more than 64.
std::vector<std::uint32_t> narrowKeyOrder(const SortSpec& spec, std::span<const std::uint8_t> bytes,
                                          const std::vector<std::uint32_t>& records) {
  const std::size_t len = static_cast<std::size_t>(spec.recordLength), n = records.size();
  if (n == 0) return {};
  // Each entry holds the record's two key words first, then its cut key and
  // its index.
  struct Entry {
    std::uint64_t key, record;
  };
  std::vector<Entry> entries(n);
  std::uint64_t highDiffers = 0, lowDiffers = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const KeyWords k = keyWords(spec, bytes.data() + records[i] * len);
    entries[i] = {k.high, k.low};
    highDiffers |= k.high ^ entries[0].key;
    lowDiffers |= k.low ^ entries[0].record;
  }
  // The span of the differing bits of each word: from its lowest to its highest.
  auto span = [](std::uint64_t differs, int& shift) {
    if (differs == 0) return shift = 0;
    shift = std::countr_zero(differs);
    return 64 - std::countl_zero(differs) - shift;
  };
  int highShift = 0, lowShift = 0;
  const int highWidth = span(highDiffers, highShift), lowWidth = span(lowDiffers, lowShift);
  const int width = highWidth + lowWidth;
  if (width > 64) return {};
  constexpr int kDigit = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigit;
  const int digits = (width + kDigit - 1) / kDigit;
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(digits) * kBuckets);
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries[i];
    const std::uint64_t high = bitsOf(e.key, highShift, highWidth);
    const std::uint64_t key = (lowWidth == 64 ? 0 : high << lowWidth) | bitsOf(e.record, lowShift, lowWidth);
    e = {key, records[i]};
    for (int d = 0; d < digits; ++d) ++counts[static_cast<std::size_t>(d) * kBuckets + ((key >> (kDigit * d)) & (kBuckets - 1))];
  }
  std::vector<Entry> scratch(n);
  for (int d = 0; d < digits; ++d) {
    std::uint32_t* count = counts.data() + static_cast<std::size_t>(d) * kBuckets;
    // A digit that every key has alike orders nothing.
    if (std::find(count, count + kBuckets, static_cast<std::uint32_t>(n)) != count + kBuckets) continue;
    std::uint32_t at = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      const std::uint32_t here = count[b];
      count[b] = at;
      at += here;
    }
    const int shift = kDigit * d;
    for (const Entry& e : entries) scratch[count[(e.key >> shift) & (kBuckets - 1)]++] = e;
    entries.swap(scratch);
  }
  std::vector<std::uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(entries[i].record);
  return order;
}

bool kept(const SortSpec& spec, const std::uint8_t* rec) {
  const std::size_t sel = static_cast<std::size_t>(spec.selectPosition - 1);
  return rec[sel] == 1 && rec[sel + 1] == 0;
}

// Every record is kept and none sorts before the one ahead of it.
bool inOrder(const SortSpec& spec, const std::vector<std::uint8_t>& bytes) {
  const std::size_t len = static_cast<std::size_t>(spec.recordLength);
  for (std::size_t at = 0; at < bytes.size(); at += len) {
    if (!kept(spec, bytes.data() + at)) return false;
    if (at > 0 && before(spec, bytes.data() + at, bytes.data() + at - len)) return false;
  }
  return true;
}

std::int16_t writeError(int err) { return err == ENOSPC || err == EDQUOT ? sorterr::NoSpace : sorterr::WriteFailed; }

bool readWhole(const fs::path& path, std::vector<std::uint8_t>& bytes, mode_t& mode) {
  // Work files are never read through a link (drive C: is private, but a
  // link planted there must not make the sort read another file).
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  mode = st.st_mode & 07777;
  // Read whole in as few reads as it takes; a file that grows meanwhile is read to its new end.
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  ::close(fd);
  return true;
}

// Writes bytes to a new file beside target and renames it over target; the
// target is untouched on failure. With sync the new file is on disk before the
// rename. Returns 0 or a sort error number.
std::int16_t replaceFile(const fs::path& target, const std::vector<std::uint8_t>& bytes, mode_t mode, bool sync) {
  std::string temp = target.string() + ".srtXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return writeError(errno);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return writeError(err);
  };
  if (::fchmod(fd, mode) != 0) return fail(errno);
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return fail(w < 0 ? errno : EIO);
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  if (sync && ::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return writeError(err);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return writeError(err);
  }
  return 0;
}

}  // namespace

bool parseSortSpec(std::string_view text, SortSpec& out) {
  auto t = splitFields(text);
  std::size_t i = 0;
  auto next = [&]() -> std::string_view { return i < t.size() ? t[i++] : std::string_view("\x01", 1); };
  auto expect = [&](std::string_view want) { return next() == want; };

  SortSpec spec;
  if (!expect("2") || !expect("1") || !expect("0") || !expect("0")) return false;
  spec.input = std::string(next());
  spec.output = std::string(next());
  if (spec.input.empty() || spec.output.empty() || !expect("0")) return false;
  if (!number(next(), spec.recordLength) || spec.recordLength < 1 || spec.recordLength > MaxRecordLength)
    return false;
  if (!expect("N") || !expect("N") || !expect("0")) return false;

  while (i < t.size() && t[i] != "0") {
    SortKey k;
    if (!number(next(), k.start) || !number(next(), k.length)) return false;
    auto order = next(), type = next();
    if (order != "A" && order != "D") return false;
    if (type != "A" && type != "S" && type != "D") return false;
    k.descending = order == "D";
    k.type = type[0];
    if (k.start < 1 || k.length < 1 || k.start + k.length - 1 > spec.recordLength) return false;
    if ((k.type == 'S' && k.length != 4) || (k.type == 'D' && k.length != 8)) return false;
    spec.keys.push_back(k);
  }
  if (spec.keys.empty() || !expect("0")) return false;

  if (!expect("Y") || !expect("D")) return false;
  if (!number(next(), spec.selectPosition) || spec.selectPosition < 1 ||
      spec.selectPosition + 1 > spec.recordLength)
    return false;
  if (!expect("2") || !expect("I") || !expect("E") || !expect("0") || !expect("0") || i != t.size()) return false;
  out = std::move(spec);
  return true;
}

std::vector<std::uint32_t> sortedOrder(const SortSpec& spec, std::span<const std::uint8_t> bytes) {
  const std::size_t len = static_cast<std::size_t>(spec.recordLength);
  // The records kept by the selection: the 16-bit integer at its position is 1.
  const std::size_t total = bytes.size() / len;
  std::vector<std::uint32_t> keptRecords;
  keptRecords.reserve(total);
  for (std::size_t r = 0; r < total; ++r)
    if (kept(spec, bytes.data() + r * len)) keptRecords.push_back(static_cast<std::uint32_t>(r));

  // Each kept record's keys as words that order as the records do.
  const std::size_t words = (sortWordBytes(spec) + 7) / 8;
  if (words <= 2) {
    // Keys of up to 16 bytes (most files): most differ in few enough bits to
    // be sorted in one word.
    if (std::vector<std::uint32_t> order = narrowKeyOrder(spec, bytes, keptRecords); order.size() == keptRecords.size())
      return order;
    // Otherwise two words a record, sorted a byte at a time from the last,
    // each pass stable, so that records of equal keys keep the order they
    // came in (and no comparison guesses wrong).
    struct Entry {
      std::uint64_t high, low;
      std::uint32_t record;
    };
    const std::size_t n = keptRecords.size();
    std::vector<Entry> entries(n), scratch(n);
    std::array<std::array<std::uint32_t, 256>, 16> counts{};
    for (std::size_t i = 0; i < n; ++i) {
      const KeyWords k = keyWords(spec, bytes.data() + keptRecords[i] * len);
      Entry& e = entries[i];
      e = {k.high, k.low, keptRecords[i]};
      for (int d = 0; d < 8; ++d) {
        ++counts[static_cast<std::size_t>(d)][(e.low >> (8 * d)) & 0xFF];
        ++counts[static_cast<std::size_t>(8 + d)][(e.high >> (8 * d)) & 0xFF];
      }
    }
    for (std::size_t pass = 0; pass < 16; ++pass) {
      std::array<std::uint32_t, 256>& count = counts[pass];
      // A byte that every key has alike orders nothing.
      if (n == 0 || std::find(count.begin(), count.end(), static_cast<std::uint32_t>(n)) != count.end()) continue;
      std::uint32_t at = 0;
      for (std::uint32_t& c : count) {
        const std::uint32_t here = c;
        c = at;
        at += here;
      }
      const unsigned shift = 8 * static_cast<unsigned>(pass % 8);
      for (const Entry& e : entries) {
        const std::uint64_t word = pass < 8 ? e.low : e.high;
        scratch[count[(word >> shift) & 0xFF]++] = e;
      }
      entries.swap(scratch);
    }
    for (std::size_t i = 0; i < n; ++i) keptRecords[i] = entries[i].record;
    return keptRecords;
  }
  std::vector<std::uint8_t> image(words * 8);
  auto keyWord = [&](std::size_t w) {
    std::uint64_t v;
    std::memcpy(&v, image.data() + w * 8, 8);
    return __builtin_bswap64(v);
  };
  std::vector<std::uint64_t> keys(keptRecords.size() * words);
  for (std::size_t i = 0; i < keptRecords.size(); ++i) {
    sortWords(spec, bytes.data() + keptRecords[i] * len, image.data());
    for (std::size_t w = 0; w < words; ++w) keys[i * words + w] = keyWord(w);
  }
  std::vector<std::uint32_t> order(keptRecords.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
    const std::uint64_t* a = keys.data() + x * words;
    const std::uint64_t* b = keys.data() + y * words;
    for (std::size_t w = 0; w < words; ++w)
      if (a[w] != b[w]) return a[w] < b[w];
    return false;
  });
  for (std::uint32_t& o : order) o = keptRecords[o];
  return order;
}

std::vector<std::uint8_t> sortedRecords(const SortSpec& spec, std::span<const std::uint8_t> bytes) {
  const std::size_t len = static_cast<std::size_t>(spec.recordLength);
  const std::vector<std::uint32_t> order = sortedOrder(spec, bytes);
  std::vector<std::uint8_t> sorted(order.size() * len);
  for (std::size_t i = 0; i < order.size(); ++i) std::memcpy(sorted.data() + i * len, bytes.data() + order[i] * len, len);
  return sorted;
}

SortResult runSortKit(std::string_view specification, const Paths& paths) {
  SortSpec spec;
  if (!parseSortSpec(specification, spec)) return {sorterr::BadSpec, 0};

  const fs::path input = paths.resolve(spec.input);
  const fs::path output = paths.resolve(spec.output);
  std::vector<std::uint8_t> bytes;
  mode_t mode = 0644;
  if (!readWhole(input, bytes, mode)) return {sorterr::NoInput, 0};
  const std::size_t len = static_cast<std::size_t>(spec.recordLength);
  if (bytes.size() % len != 0) return {sorterr::BadLength, 0};
  struct stat st{};
  if (output != input && ::stat(output.c_str(), &st) == 0) mode = st.st_mode & 07777;

  // A file sorted in place that is already the result stays as it is. A file on
  // drive C: is a work file that its program rebuilds on every run: the rename
  // keeps it whole if the sort fails, and nothing is gained by waiting for the
  // disk. Any other file is on disk before it is replaced.
  std::size_t kept = bytes.size() / len;
  if (output != input || !inOrder(spec, bytes)) {
    std::vector<std::uint8_t> sorted = sortedRecords(spec, bytes);
    kept = sorted.size() / len;
    if (auto err = replaceFile(output, sorted, mode, !onDriveC(spec.output))) return {err, 0};
  }

  // The count as a 16-bit integer: above 32767 it reads negative.
  return {0, static_cast<std::int16_t>(static_cast<std::uint16_t>(kept & 0xFFFF))};
}

}  // namespace klv
