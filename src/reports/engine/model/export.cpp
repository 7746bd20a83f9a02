#include "reports/engine/model/export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace klv {

namespace {

// A whole number below the limit is exact and no shorter digits read back as
// it: its digits are the text (the common case: counts, days, units). False
// when v is not one.
bool appendWhole(std::string& out, double v, double limit) {
  char buf[24];
  const char* end = std::fabs(v) < limit ? putExportWhole(buf, v) : nullptr;
  if (!end) return false;
  out.append(buf, static_cast<std::size_t>(end - buf));
  return true;
}

// Shortest scientific digits that read back as the value, then laid out plainly.
std::string plain(double v, int maxDigits, bool single) {
  if (v == 0 || !std::isfinite(v)) return "0";
  if (std::string whole; appendWhole(whole, v, single ? 1e7 : 1e15)) return whole;
  char buf[64];
  // The value correctly rounded to `digits` significant digits, "d.ddde+xx".
  auto scientific = [&](int digits) {
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, digits - 1);
    *r.ptr = '\0';
    return r.ptr;
  };
  // No fewer digits than the shortest form that reads back: start there.
  const auto shortest = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::scientific)
                               : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  int p = 0;
  for (const char* c = buf; c < shortest.ptr && *c != 'e'; ++c) p += *c >= '0' && *c <= '9';
  p = std::max(1, p);
  for (; p <= maxDigits; ++p) {
    const char* end = scientific(p);
    double back = 0;
    std::from_chars(buf, end, back);
    if (single ? static_cast<float>(back) == static_cast<float>(v) : back == v) break;
  }
  if (p > maxDigits) scientific(maxDigits);
  std::string s(buf);
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  std::size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // The decimal point goes after digit (exponent + 1).
  int point = exponent + 1;
  std::string out;
  if (point <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  return negative ? "-" + out : out;
}

}  // namespace

// Seventeen digits give back every double; most take fewer.
std::string exportNumber(double v) { return plain(v, 17, false); }
void appendExportNumber(std::string& line, double v) {
  if (!appendWhole(line, v, 1e15)) line += plain(v, 17, false);
}
std::string exportNumber(float v) {
  // A whole number that seven digits cannot hold (a count of 12345678) keeps
  // all its digits, so that the spreadsheet reads the same number back.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) >= 1e7f && std::fabs(v) < 1e15f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
  }
  return plain(v, 7, true);
}

void appendExportText(std::string& line, std::string_view cp437) {
  if (cp437.find('"') == std::string_view::npos) {
    // The common text, without a quote of its own: quoted as it stands.
    const std::size_t at = line.size();
    line.resize(at + cp437.size() + 2);
    char* o = line.data() + at;
    *o = '"';
    std::copy(cp437.begin(), cp437.end(), o + 1);
    o[cp437.size() + 1] = '"';
    return;
  }
  // A double quote inside a text is doubled, as spreadsheets read it.
  line += '"';
  for (std::size_t from = 0;;) {
    const std::size_t quote = cp437.find('"', from);
    if (quote == std::string_view::npos) {
      line.append(cp437.substr(from));
      break;
    }
    line.append(cp437.substr(from, quote + 1 - from));
    line += '"';
    from = quote + 1;
  }
  line += '"';
}

ExportItem ExportItem::str(std::string_view cp437) {
  ExportItem item;
  appendExportText(item.text, cp437);
  return item;
}

ExportLines::ExportLines(ExportFile& file)
    : file_(file), block_(new char[kBlockBytes]), capacity_(kBlockBytes) {}

void ExportLines::makeRoom(std::size_t n) {
  flush();
  if (n > capacity_) {
    block_.reset(new char[n]);
    capacity_ = n;
  }
}

void ExportLines::put(char* o, std::string_view bytes) {
  // o lies within the block: the bytes before it stay laid out.
  size_ = static_cast<std::size_t>(o - block_.get());
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  size_ += bytes.size();
}

void ExportLines::quoted(char* o, std::string_view cp437) {
  std::string q;
  appendExportText(q, cp437);
  put(o, q);
}

void ExportLines::fraction(char* o, double v) { put(o, plain(v, 17, false)); }

void ExportLines::flush() {
  if (size_ == 0) return;
  file_.write(std::string_view(block_.get(), size_));
  size_ = 0;
}

void ExportFile::create(Files& files, std::string_view dosName) { out_ = files.openOutput(dosName, /*atomic=*/true); }

void ExportFile::close() {
  if (out_) out_->close();
}

namespace {

// The items of one line, comma-separated, and CR LF.
void appendLine(std::string& s, const std::vector<ExportItem>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) s += ',';
    s += items[i].text;
  }
  s += "\r\n";
}

}  // namespace

void ExportFile::line(const std::vector<ExportItem>& items) { lines({items}); }

void ExportFile::lines(const std::vector<std::vector<ExportItem>>& rows) {
  std::string s;
  for (const auto& items : rows) appendLine(s, items);
  out_->write(s);
}

void ExportFile::write(std::string_view lines) { out_->write(lines); }

}  // namespace klv
