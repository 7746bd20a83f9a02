#include "platform/keydecode.h"

#include <string>

#include "platform/text.h"

namespace klv {
namespace {

KeyDecode done(Key k, std::size_t used) { return {KeyDecode::Done, k, used}; }
KeyDecode ignored(std::size_t used) { return {KeyDecode::Ignored, {}, used}; }
KeyDecode incomplete() { return {KeyDecode::Incomplete, {}, 0}; }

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

KeyDecode escape(std::string_view b, bool timedOut) {
  const Key esc = Key::chr(key::Esc);
  if (b.size() == 1) return timedOut ? done(esc, 1) : incomplete();
  if (b[1] == 'O') {  // SS3: application cursor keys, xterm F1-F4
    if (b.size() < 3) return timedOut ? done(esc, 1) : incomplete();
    if (b[2] == 'M') return done(Key::chr(key::Enter), 3);  // keypad Enter
    int k = letterKey(b[2]);
    return k ? done(Key::ext(k), 3) : ignored(3);
  }
  if (b[1] != '[') return done(esc, 1);  // Esc followed by a typed key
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
  if (fin == '~') {
    int n = 0;
    for (char c : params) {
      if (c < '0' || c > '9' || n > 99) return ignored(used);  // modifiers and the like
      n = n * 10 + (c - '0');
    }
    int k = params.empty() ? 0 : tildeKey(n);
    return k ? done(Key::ext(k), used) : ignored(used);
  }
  int k = params.empty() ? letterKey(fin) : 0;
  return k ? done(Key::ext(k), used) : ignored(used);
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
