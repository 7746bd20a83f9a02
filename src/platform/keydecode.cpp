#include "platform/keydecode.h"

#include <string>

#include "platform/text.h"

namespace klv {
namespace {

KeyDecode done(Key k, std::size_t used) { return {KeyDecode::Done, k, used}; }
KeyDecode ignored(std::size_t used) { return {KeyDecode::Ignored, {}, used}; }
KeyDecode incomplete() { return {KeyDecode::Incomplete, {}, 0}; }

// A key and the codes the BIOS gives for it alone and with Shift, Ctrl or Alt
// held (Shift on the cursor and editing keys changes nothing).
struct KeyCodes {
  int plain, shift, ctrl, alt;
};

constexpr KeyCodes kCursorKeys[] = {
    {key::Up, key::Up, 141, 152},       {key::Down, key::Down, 145, 160}, {key::Left, key::Left, 115, 155},
    {key::Right, key::Right, 116, 157}, {key::Home, key::Home, 119, 151}, {key::End, key::End, 117, 159},
    {key::PgUp, key::PgUp, 132, 153},   {key::PgDn, key::PgDn, 118, 161}, {key::Ins, key::Ins, 146, 162},
    {key::Del, key::Del, 147, 163},     {key::F11, 135, 137, 139},        {key::F12, 136, 138, 140},
};

KeyCodes codesOf(int plain) {
  if (plain >= key::F1 && plain <= key::F10) {
    const int i = plain - key::F1;
    return {plain, key::ShiftF1 + i, key::CtrlF1 + i, key::AltF1 + i};
  }
  for (const auto& k : kCursorKeys)
    if (k.plain == plain) return k;
  return {plain, plain, plain, plain};
}

// The code of `plain` under an xterm modifier parameter (1 + Shift 1, Alt 2,
// Ctrl 4): Alt wins over Ctrl, Ctrl over Shift, as the BIOS reports them.
int withModifier(int plain, int modifier) {
  const int bits = modifier - 1;
  const KeyCodes k = codesOf(plain);
  if (bits & 2) return k.alt;
  if (bits & 4) return k.ctrl;
  if (bits & 1) return k.shift;
  return k.plain;
}

// ESC [ n ~ : the VT220 editing and function keys (Linux console and rxvt too).
int tildeKey(int n) {
  switch (n) {
    case 1: case 7: return key::Home;
    case 2: return key::Ins;
    case 3: return key::Del;
    case 4: case 8: return key::End;
    case 5: return key::PgUp;
    case 6: return key::PgDn;
    case 11: return key::F1;
    case 12: return key::F2;
    case 13: return key::F3;
    case 14: return key::F4;
    case 15: return key::F5;
    case 17: return key::F6;
    case 18: return key::F7;
    case 19: return key::F8;
    case 20: return key::F9;
    case 21: return key::F10;
    case 23: return key::F11;
    case 24: return key::F12;
    default: return 0;
  }
}

// The final letter of ESC [ X or ESC O X.
int letterKey(char c) {
  switch (c) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'P': return key::F1;
    case 'Q': return key::F2;
    case 'R': return key::F3;
    case 'S': return key::F4;
    default: return 0;
  }
}

// Alt with a letter or a digit (the terminal sends Esc and the key): the
// BIOS scan code of the key.
int altKey(char c) {
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int kFirst[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int r = 0; r < 3; ++r)
    if (auto i = kRows[r].find(c); i != std::string_view::npos) return kFirst[r] + static_cast<int>(i);
  if (c >= '1' && c <= '9') return 120 + (c - '1');
  if (c == '0') return 129;
  return 0;
}

// The numbers of a CSI parameter string "n" or "n;m" (at most two; -1 when
// the parameters are of another form).
bool parseParams(std::string_view params, int& first, int& second) {
  first = second = -1;
  int* out = &first;
  int n = -1;
  for (char c : params) {
    if (c == ';') {
      if (out == &second || n < 0) return false;
      *out = n;
      out = &second;
      n = -1;
    } else if (c >= '0' && c <= '9' && n < 1000) {
      n = (n < 0 ? 0 : n * 10) + (c - '0');
    } else {
      return false;
    }
  }
  if (n >= 0) *out = n;
  return out == &first || second >= 0;
}

KeyDecode escape(std::string_view b, bool timedOut) {
  const Key esc = Key::chr(key::Esc);
  if (b.size() == 1) return timedOut ? done(esc, 1) : incomplete();
  if (b[1] == 'O') {  // SS3: application cursor keys, xterm F1-F4
    if (b.size() < 3) return timedOut ? done(Key::ext(altKey('O')), 2) : incomplete();
    if (b[2] == 'M') return done(Key::chr(key::Enter), 3);  // keypad Enter
    int k = letterKey(b[2]);
    return k ? done(Key::ext(k), 3) : ignored(3);
  }
  if (b[1] != '[') {
    if (int k = altKey(b[1])) return done(Key::ext(k), 2);
    return done(esc, 1);  // Esc followed by a typed key
  }
  if (b.size() >= 3 && b[2] == '[') {    // Linux console F1-F5: ESC [ [ A..E
    if (b.size() < 4) return timedOut ? done(esc, 1) : incomplete();
    if (b[3] >= 'A' && b[3] <= 'E') return done(Key::ext(key::F1 + (b[3] - 'A')), 4);
    return ignored(4);
  }
  // CSI: parameter bytes, intermediate bytes, one final byte.
  std::size_t i = 2;
  while (i < b.size() && b[i] >= 0x30 && b[i] <= 0x3F) ++i;
  const std::string_view params = b.substr(2, i - 2);
  while (i < b.size() && b[i] >= 0x20 && b[i] <= 0x2F) ++i;
  if (i == b.size()) return timedOut ? done(esc, 1) : incomplete();
  const char fin = b[i];
  if (fin < 0x40 || fin > 0x7E) return ignored(i);  // broken sequence
  const std::size_t used = i + 1;
  if (fin == 'Z' && params.empty()) return done(Key::ext(key::ShiftTab), used);
  int n, modifier;
  if (!parseParams(params, n, modifier) || modifier == 0 || modifier > 16) return ignored(used);
  if (modifier < 0) modifier = 1;
  int k = 0;
  if (fin == '~')
    k = tildeKey(n);
  else if (n <= 1)  // ESC [ X, or ESC [ 1 ; m X with a modifier
    k = letterKey(fin);
  return k ? done(Key::ext(withModifier(k, modifier)), used) : ignored(used);
}

KeyDecode utf8(std::string_view b, bool timedOut) {
  const auto lead = static_cast<unsigned char>(b[0]);
  std::size_t len = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                   : 0;
  if (len == 0) return ignored(1);
  for (std::size_t i = 1; i < len; ++i) {
    if (i == b.size()) return timedOut ? ignored(i) : incomplete();
    if ((static_cast<unsigned char>(b[i]) & 0xC0) != 0x80) return ignored(i);
  }
  std::string c = cp(b.substr(0, len));
  if (c.size() != 1 || c[0] == '?') return ignored(len);  // no code page 437 form
  return done(Key::chr(static_cast<unsigned char>(c[0])), len);
}

}  // namespace

KeyDecode decodeKeySequence(std::string_view bytes, bool timedOut) {
  if (bytes.empty()) return incomplete();
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  switch (b0) {
    case 0x1B: return escape(bytes, timedOut);
    case 0x7F: case 0x08: return done(Key::chr(key::Backspace), 1);
    case '\r': case '\n': return done(Key::chr(key::Enter), 1);
    case '\t': return done(Key::chr(key::Tab), 1);
    case 0: return ignored(1);
    default: break;
  }
  if (b0 < 0x80) return done(Key::chr(b0), 1);
  return utf8(bytes, timedOut);
}

}  // namespace klv
