#pragma once
// A key script that keeps the screen as it was at every key wait, for tests
// that look at a window, a message or a help line while the program waits.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/video.h"

namespace klv::test {

using ScreenImage = std::array<std::uint8_t, kScreenBytes>;

class ShotKeys : public KeySource {
 public:
  explicit ShotKeys(VideoMemory& vm) : vm_(vm) {}
  void push(Key k) { script_.push_back(k); }
  void pushAll(const std::vector<Key>& ks) { script_.insert(script_.end(), ks.begin(), ks.end()); }
  void type(std::string_view text) {
    for (unsigned char c : text) script_.push_back(Key::chr(c));
  }
  Key waitKey() override {
    if (onWait) onWait(shots.size());
    shots.emplace_back();
    vm_.copyOut(shots.back().data());
    if (script_.empty()) throw ScriptedKeys::Exhausted();
    Key k = script_.front();
    script_.pop_front();
    return k;
  }
  bool keyPending() override { return !script_.empty(); }
  std::size_t remaining() const { return script_.size(); }
  std::vector<ScreenImage> shots;  // shots[i]: the screen when key i was asked for
  // Runs at each wait before its shot, with the wait's number from 0 (another
  // program changing a file meanwhile).
  std::function<void(std::size_t)> onWait;

 private:
  VideoMemory& vm_;
  std::deque<Key> script_;
};

// The code page 437 text of a shot at (row, column), len cells.
inline std::string shotText(const ScreenImage& img, int row, int col, int len) {
  std::string s;
  for (int c = col; c < col + len && c <= kCols; ++c) s += static_cast<char>(img[((row - 1) * kCols + (c - 1)) * 2]);
  return s;
}
inline std::uint8_t shotAttr(const ScreenImage& img, int row, int col) {
  return img[((row - 1) * kCols + (col - 1)) * 2 + 1];
}

}  // namespace klv::test
