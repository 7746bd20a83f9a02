#include "statsdb/pluexport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/basic.h"

namespace klv {

namespace {

// What a line holds, 16 bytes at a time: its commas, whether a quote is among
// them, and whether a control byte is (below 32 but a tab, or 127).
struct LineScan {
  std::size_t commas = 0;
  bool quote = false, control = false;
};

using Bytes = unsigned char __attribute__((vector_size(16)));
using Words = std::uint64_t __attribute__((vector_size(16)));

bool isControl(unsigned char c) { return (c < 32 && c != '\t') || c == 127; }

LineScan scanLine(const char* p, std::size_t n) {
  LineScan r;
  const std::size_t length = n;
  Bytes quotes{}, control{};
  auto scan = [&](Bytes v, Bytes keep, Bytes& commas) {
    commas -= reinterpret_cast<Bytes>(v == ',') & keep;
    quotes |= reinterpret_cast<Bytes>(v == '"') & keep;
    control |= reinterpret_cast<Bytes>(((v < 32) & (v != '\t')) | (v == 127)) & keep;
  };
  auto laneSum = [](Bytes counts) {
    const Words w = reinterpret_cast<Words>(counts);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    return static_cast<std::size_t>(((w[0] * kOnes) >> 56) + ((w[1] * kOnes) >> 56));
  };
  const Bytes all = ~Bytes{};
  // Blocks of at most 31 vectors: a lane's count stays within 31, so eight
  // lanes add up within one byte.
  while (n >= 16) {
    const std::size_t block = std::min<std::size_t>(n / 16, 31);
    Bytes commas{};
    for (std::size_t k = 0; k < block; ++k, p += 16) {
      Bytes v;
      std::memcpy(&v, p, 16);
      scan(v, all, commas);
    }
    r.commas += laneSum(commas);
    n -= block * 16;
  }
  if (n > 0 && length >= 16) {
    // The last 16 bytes of the line, but for those already taken.
    constexpr Bytes kLanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    Bytes v, commas{};
    std::memcpy(&v, p + n - 16, 16);
    scan(v, reinterpret_cast<Bytes>(kLanes >= static_cast<unsigned char>(16 - n)), commas);
    r.commas += laneSum(commas);
    n = 0;
  }
  const Words q = reinterpret_cast<Words>(quotes), c = reinterpret_cast<Words>(control);
  r.quote = (q[0] | q[1]) != 0;
  r.control = (c[0] | c[1]) != 0;
  for (; n > 0; --n, ++p) {
    const auto u = static_cast<unsigned char>(*p);
    r.commas += u == ',';
    r.quote |= u == '"';
    r.control |= isControl(u);
  }
  return r;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The next item of the line from pos on as INPUT # reads it: leading blanks
// skipped; a quoted item up to its closing quote (blanks and a comma after it
// passed over), else up to a comma with its trailing blanks cut. False when
// only blanks are left.
bool nextItem(std::string_view line, std::size_t& pos, std::string_view& item) {
  const std::size_t n = line.size();
  std::size_t p = pos;
  while (p < n && isBlank(line[p])) ++p;
  if (p >= n) {
    pos = p;
    return false;
  }
  if (line[p] == '"') {
    const std::size_t begin = ++p;
    const std::size_t close = line.find('"', begin);
    const std::size_t end = close == std::string_view::npos ? n : close;
    item = line.substr(begin, end - begin);
    p = end < n ? end + 1 : n;
    while (p < n && line[p] == ' ') ++p;
    if (p < n && line[p] == ',') ++p;
  } else {
    const std::size_t comma = line.find(',', p);
    std::size_t end = comma == std::string_view::npos ? n : comma;
    item = line.substr(p, end - p);
    while (!item.empty() && isBlank(item.back())) item.remove_suffix(1);
    p = end < n ? end + 1 : n;
  }
  pos = p;
  return true;
}

// The items of the rest of a line. Without a quote in it every comma ends
// one, and the last one counts when it holds more than blanks.
std::size_t itemsIn(std::string_view rest, const LineScan& scan) {
  if (!scan.quote) {
    const std::size_t lastComma = rest.rfind(',');
    const std::size_t after = lastComma == std::string_view::npos ? 0 : lastComma + 1;
    bool last = false;
    for (std::size_t i = after; i < rest.size() && !last; ++i) last = !isBlank(rest[i]);
    return scan.commas + (last ? 1 : 0);
  }
  std::size_t items = 0, pos = 0;
  std::string_view item;
  while (nextItem(rest, pos, item)) ++items;
  return items;
}

// Characters 2 to width + 1 of an item, as MID$ gives them, padded to width
// when asked.
void afterLead(std::string& to, std::string_view item, std::size_t width, bool pad) {
  to.assign(item.size() > 1 ? item.substr(1, width) : std::string_view());
  if (pad) to.resize(width, ' ');
}

}  // namespace

bool parsePluExportLine(std::string_view line, PluExportEntry& entry) {
  constexpr int lead = PluExportRecord::kShortNameItem;
  std::string_view items[lead];
  std::size_t pos = 0;
  for (auto& item : items)
    if (!nextItem(line, pos, item)) return false;
  const LineScan head = scanLine(line.data(), pos);
  const std::string_view rest = line.substr(pos);
  const LineScan tail = scanLine(rest.data(), rest.size());
  if (head.control || tail.control || lead + itemsIn(rest, tail) != PluExportRecord::kItems) return false;
  afterLead(entry.code, items[PluExportRecord::kCodeItem - 1], 5, false);
  afterLead(entry.name, items[PluExportRecord::kNameItem - 1], 24, true);
  afterLead(entry.shortName, items[PluExportRecord::kShortNameItem - 1], 8, true);
  return true;
}

bool readPluExportRecord(LineInput& in, PluExportEntry& entry) {
  std::string_view line;
  while (in.readLine(line))
    if (!in.lineCut() && parsePluExportLine(line, entry)) return true;
  return false;
}

double pluExportCodeValue(std::string_view code) {
  // Up to five plain digits, as the POS writes its codes: their value at once.
  if (!code.empty() && code.size() <= 5) {
    unsigned v = 0;
    for (char c : code) {
      const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
      if (digit > 9) return val(code);
      v = v * 10 + digit;
    }
    return v;
  }
  return val(code);
}

}  // namespace klv
