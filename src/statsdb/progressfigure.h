#pragma once
// The figure of a count shown at every step of a long pass ("######": the
// number right-aligned in six places; more digits widen it). The steps come
// one after another, so the figure is counted up in place and formatted anew
// only when a number is not the one after the last.
#include <array>
#include <cstddef>
#include <string_view>

namespace klv {

class ProgressFigure {
 public:
  // The figure of n (n >= 0).
  std::string_view of(long n) {
    if (n > 0 && n == shown_ + 1) {
      countUp();
    } else {
      format(n);
    }
    shown_ = n;
    return {text_.data() + from_, text_.size() - from_};
  }

 private:
  void countUp() {
    std::size_t i = text_.size();
    while (i > from_ && text_[i - 1] == '9') text_[--i] = '0';
    if (i == from_)
      text_[--from_] = '1';  // every place was a 9: one digit more
    else if (text_[i - 1] == ' ')
      text_[i - 1] = '1';  // a blank of the six places takes the carry
    else
      ++text_[i - 1];
  }
  void format(long n) {
    from_ = text_.size();
    auto v = static_cast<unsigned long>(n);
    do {
      text_[--from_] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (text_.size() - from_ < 6) text_[--from_] = ' ';
  }
  std::array<char, 24> text_{};
  std::size_t from_ = text_.size();
  long shown_ = -1;
};

}  // namespace klv
