#include "platform/textinput.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace klv {

TextBuffer TextBuffer::withRoom(std::size_t capacity) {
  TextBuffer b;
  b.bytes.reset(new char[capacity + 1 + kTextPadding]);
  return b;
}

void TextBuffer::finish(std::size_t length) {
  size = length;
  std::memset(bytes.get() + length, 0, 1 + kTextPadding);
}

namespace {
TextBuffer copyText(std::string_view text) {
  TextBuffer b = TextBuffer::withRoom(text.size());
  if (!text.empty()) std::memcpy(b.bytes.get(), text.data(), text.size());
  b.finish(text.size());
  return b;
}
}  // namespace

TextInput::TextInput(std::string dosName, fs::path path, std::string_view content)
    : TextInput(std::move(dosName), std::move(path), copyText(content)) {}

TextInput::TextInput(std::string dosName, fs::path path, TextBuffer content)
    : dosName_(std::move(dosName)),
      path_(std::move(path)),
      content_(content.bytes ? std::move(content) : copyText({})),
      text_(content_.bytes.get()),
      size_(content_.size) {}

bool TextInput::eof() const {
  // A trailing Ctrl-Z (end-of-file mark of DOS text files) counts as the end.
  return !open_ || pos_ >= size_ || (text_[pos_] == 26 && pos_ + 1 >= size_);
}

bool TextInput::readLine(std::string& line) {
  line.clear();
  if (eof()) return false;
  std::size_t end = pos_;
  while (end < size_ && text_[end] != '\n' && text_[end] != '\r') ++end;
  line.assign(text_ + pos_, end - pos_);
  pos_ = end;
  if (pos_ < size_ && text_[pos_++] == '\r' && pos_ < size_ && text_[pos_] == '\n') ++pos_;
  return true;
}

namespace {
// Sixteen bytes of the text at once; the first lane of a comparison is its
// lowest byte.
using Bytes = signed char __attribute__((vector_size(16)));
using Words = std::uint64_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little);
constexpr Bytes kLanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

Bytes load16(const char* at) {
  Bytes v;
  std::memcpy(&v, at, 16);
  return v;
}

// The first lane set in a comparison's result; 16 when none is.
std::size_t firstLane(Bytes hit) {
  const Words w = reinterpret_cast<Words>(hit);
  if (w[0] != 0) return static_cast<std::size_t>(__builtin_ctzll(w[0]) / 8);
  if (w[1] != 0) return 8 + static_cast<std::size_t>(__builtin_ctzll(w[1]) / 8);
  return 16;
}

// A blank, a tab or a line end: what comes before an item.
bool isSpaceOrLineEnd(char ch) {
  constexpr std::uint64_t kSet = 1ULL << ' ' | 1ULL << '\t' | 1ULL << '\r' | 1ULL << '\n';
  const auto u = static_cast<unsigned char>(ch);
  return u <= ' ' && (kSet >> u & 1) != 0;
}

// From pos on (at most size), the first byte that ends the item: `end`, a CR
// or an LF, else the end of the text. Loads stay within the text's padding.
[[gnu::always_inline]] inline std::size_t itemEnd(const char* c, std::size_t size, std::size_t pos, char end) {
  for (;;) {
    const Bytes v = load16(c + pos);
    const std::size_t lane = firstLane((v == end) | (v == '\r') | (v == '\n'));
    if (lane < 16) return std::min(pos + lane, size);
    pos += 16;
    if (pos >= size) return size;
  }
}
}  // namespace

[[gnu::always_inline]] inline bool TextInput::nextItem(std::size_t& begin, std::size_t& end, bool& quoted) {
  if (eof()) return false;
  const std::size_t size = size_;
  const char* c = text_;
  std::size_t p = pos_;
  while (p < size && isSpaceOrLineEnd(c[p])) ++p;
  if (p >= size) {
    pos_ = p;
    return false;
  }
  quoted = c[p] == '"';
  if (quoted) {
    begin = ++p;
    end = p = itemEnd(c, size, p, '"');
    if (p < size && c[p] == '"') ++p;
    while (p < size && c[p] == ' ') ++p;
  } else {
    begin = p;
    end = p = itemEnd(c, size, p, ',');
  }
  // After an item: its comma, or the line end that ends it.
  if (p < size && c[p] == ',') {
    ++p;
  } else {
    if (p < size && c[p] == '\r') ++p;
    if (p < size && c[p] == '\n') ++p;
  }
  pos_ = p;
  return true;
}

bool TextInput::readItem(std::string_view& item) { return readItems(&item, 1) == 1; }

int TextInput::readItems(std::string_view* items, int n) {
  for (int k = 0; k < n; ++k) {
    std::size_t begin = 0, end = 0;
    bool quoted = false;
    if (!nextItem(begin, end, quoted)) {
      items[k] = {};
      return k;
    }
    // A quoted item keeps its blanks; an unquoted one loses the trailing ones.
    if (!quoted)
      while (end > begin && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
    items[k] = std::string_view(text_ + begin, end - begin);
  }
  return n;
}

bool TextInput::readItem(std::string& item) {
  std::string_view view;
  const bool read = readItem(view);
  item.assign(view);
  return read;
}

namespace {
// Over [from, to): the number of commas, and whether a quote or a carriage
// return is among the bytes; 32 bytes at a time (with the wider vector unit
// where the processor has one), the last vector masked to the bytes before
// `to` (the text's padding allows the load).
struct LineScan {
  std::size_t commas = 0;
  bool special = false;
};
using Bytes32 = signed char __attribute__((vector_size(32)));
using Words32 = std::uint64_t __attribute__((vector_size(32)));
constexpr Bytes32 kLanes32 = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
static_assert(TextBuffer::kTextPadding >= 32);

__attribute__((target_clones("avx2", "default"))) LineScan scanLine(const char* from, const char* to) {
  // The sum of the lanes of a count, each at most 31: eight lanes add up
  // within one byte.
  auto laneSum = [](Bytes32 counts) {
    const Words32 w = reinterpret_cast<Words32>(counts);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    return static_cast<std::size_t>(((w[0] * kOnes) >> 56) + ((w[1] * kOnes) >> 56) + ((w[2] * kOnes) >> 56) +
                                    ((w[3] * kOnes) >> 56));
  };
  LineScan r;
  const std::size_t length = static_cast<std::size_t>(to - from);
  if (length == 0) return r;
  Bytes32 special{};
  // The whole vectors before the last one, in blocks of 31.
  for (std::size_t whole = (length - 1) / 32; whole > 0;) {
    const std::size_t block = std::min<std::size_t>(whole, 31);
    Bytes32 commas{};
    for (std::size_t k = 0; k < block; ++k, from += 32) {
      Bytes32 v;
      std::memcpy(&v, from, 32);
      commas -= v == ',';
      special |= (v == '"') | (v == '\r');
    }
    r.commas += laneSum(commas);
    whole -= block;
  }
  Bytes32 v;
  std::memcpy(&v, from, 32);
  v &= kLanes32 < static_cast<signed char>(to - from);
  special |= (v == '"') | (v == '\r');
  r.commas += laneSum(-(v == ','));
  const Words32 marks = reinterpret_cast<Words32>(special);
  r.special = (marks[0] | marks[1] | marks[2] | marks[3]) != 0;
  return r;
}
}  // namespace

bool TextInput::skipRestOfLine(int n) {
  const char* c = text_;
  const char* from = c + pos_;
  const char* nl = static_cast<const char*>(std::memchr(from, '\n', size_ - pos_));
  const char* eol = nl ? nl : c + size_;
  if (eol > from && eol[-1] == '\r') --eol;
  // No quote and no other line end among them, and no Ctrl-Z that ends the
  // file in them (elsewhere it is a character like another).
  const LineScan scan = scanLine(from, eol);
  if (scan.special || scan.commas != static_cast<std::size_t>(n - 1)) return false;
  if (!nl && eol == c + size_ && eol > from && eol[-1] == 26) return false;
  // The last item must hold more than blanks, or it would be taken from the
  // next line.
  const char* last = eol;
  while (last > from && (last[-1] == ' ' || last[-1] == '\t')) --last;
  if (last == from || last[-1] == ',') return false;
  pos_ = nl ? static_cast<std::size_t>(nl - c) + 1 : size_;
  return true;
}

int TextInput::skipItems(int n) {
  // Several items are most often the rest of the line.
  if (n > 1 && !eof() && skipRestOfLine(n)) return n;
  int skipped = 0;
  std::size_t begin = 0, end = 0;
  bool quoted = false;
  while (skipped < n && nextItem(begin, end, quoted)) ++skipped;
  return skipped;
}

}  // namespace klv
