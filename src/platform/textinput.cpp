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

bool TextInput::readItem(std::string_view& item) {
  std::size_t begin = 0, end = 0;
  bool quoted = false;
  if (!nextItem(begin, end, quoted)) {
    item = {};
    return false;
  }
  // A quoted item keeps its blanks; an unquoted one loses the trailing ones.
  if (!quoted)
    while (end > begin && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
  item = std::string_view(text_ + begin, end - begin);
  return true;
}

bool TextInput::readItem(std::string& item) {
  std::string_view view;
  const bool read = readItem(view);
  item.assign(view);
  return read;
}

}  // namespace klv
