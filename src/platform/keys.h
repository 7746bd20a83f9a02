#pragma once
// Keystrokes as the BIOS gives them: a character, or an extended code (0 then a
// scan code) for the function keys, arrows and editing keys.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace klv {

namespace key {
inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
// Extended scan codes.
inline constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
                     Ins = 82, Del = 83;
inline constexpr int ShiftTab = 15, F11 = 133, F12 = 134;
// The first of the Shift, Ctrl and Alt forms of F1-F10 (ten codes each).
inline constexpr int ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;
}  // namespace key

struct Key {
  std::uint8_t ch = 0;    // the character; 0 for an extended key
  std::uint8_t scan = 0;  // the scan code of an extended key

  static Key chr(int c) { return Key{static_cast<std::uint8_t>(c), 0}; }
  static Key ext(int scan) { return Key{0, static_cast<std::uint8_t>(scan)}; }
  bool extended() const { return ch == 0; }
  // The key's code as the programs test it: the last byte of the key
  // (the character, or the scan code of an extended key).
  int code() const { return extended() ? scan : ch; }
  bool is(int c) const { return !extended() && ch == c; }
  bool isExt(int s) const { return extended() && scan == s; }
  bool operator==(const Key&) const = default;
};

// Where keys come from: the terminal, a script (tests) or nothing (unattended).
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for one key, without echo. Before waiting, the terminal shows what
  // changed on the screen.
  virtual Key waitKey() = 0;
  // A key already typed, if any (does not wait).
  virtual bool keyPending() { return false; }
  // False when there is no one at a terminal (the key wait gives Esc at once).
  virtual bool interactive() const { return true; }
};

// An unattended run: every key wait returns Esc at once.
class NoKeys : public KeySource {
 public:
  Key waitKey() override { return Key::chr(key::Esc); }
  bool interactive() const override { return false; }
};

// A test's key script. Waiting with the script used up is an error of the test.
class ScriptedKeys : public KeySource {
 public:
  struct Exhausted : std::runtime_error {
    Exhausted() : std::runtime_error("key script exhausted: the program waited for a key") {}
  };
  void push(Key k) { queue_.push_back(k); }
  // Adds the characters of a text, one key each.
  void type(std::string_view text) {
    for (unsigned char c : text) queue_.push_back(Key::chr(c));
  }
  void pushAll(const std::vector<Key>& ks) { queue_.insert(queue_.end(), ks.begin(), ks.end()); }
  Key waitKey() override {
    if (queue_.empty()) throw Exhausted();
    Key k = queue_.front();
    queue_.pop_front();
    ++consumed_;
    return k;
  }
  bool keyPending() override { return !queue_.empty(); }
  std::size_t remaining() const { return queue_.size(); }
  std::size_t consumed() const { return consumed_; }

 private:
  std::deque<Key> queue_;
  std::size_t consumed_ = 0;
};

}  // namespace klv
