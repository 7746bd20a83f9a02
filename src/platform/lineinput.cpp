/*
 * Hands out a text file's lines as views into one buffer that is refilled by positioned reads.
 * readLine looks for an LF among the held bytes and calls fill when there is none; the first fill
 * also runs findEnd, whose result caps the reads so that the closing mark is not delivered.
 * readLine and fill share the buffer indexes, with scanned_ counted from begin_, not from the
 * buffer's start.
 */
#include "platform/lineinput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/fileio.h"

namespace klv {
using detail::fail;

namespace {
// Room for the longest line whole and as much again read ahead.
constexpr std::size_t kBuffer = 4 * LineInput::kMaxLine;
constexpr char kCtrlZ = 26;

bool closesText(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }
}  // namespace

LineInput::LineInput(ErrorHook& hook, std::string dosName)
    : hook_(hook), dosName_(std::move(dosName)), atEnd_(true) {}

LineInput::LineInput(ErrorHook& hook, std::string dosName, int fd)
    : hook_(hook), dosName_(std::move(dosName)), fd_(fd), buffer_(new char[kBuffer]) {}

LineInput::~LineInput() { close(); }

void LineInput::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // With the indexes equal and fd_ at -1, isOpen() turns false and a second close, such as the
  // destructor's, does nothing.
  begin_ = end_ = scanned_ = 0;
  atEnd_ = true;
}

void LineInput::findEnd() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) fail(errno, dosName_);
  // From the end back, over the bytes that may close the text; the first
  // Ctrl-Z among them is the mark.
  char tail[4096];
  // The scan runs backwards and overwrites mark at each Ctrl-Z, so the earliest of the closing run
  // remains: for "AB", Ctrl-Z, CR, LF, Ctrl-Z it is first 5, then 2.
  off_t pos = st.st_size, mark = -1;
  while (pos > 0) {
    const auto n = static_cast<std::size_t>(std::min<off_t>(pos, sizeof tail));
    std::size_t got = 0;
    while (got < n) {
      const ssize_t k = ::pread(fd_, tail + got, n - got, pos - static_cast<off_t>(n) + static_cast<off_t>(got));
      if (k < 0 && errno == EINTR) continue;
      if (k < 0) fail(errno, dosName_);
      if (k == 0) break;
      got += static_cast<std::size_t>(k);
    }
    if (got < n) break;  // shortened meanwhile: no mark taken
    std::size_t i = n;
    while (i > 0 && closesText(tail[i - 1]))
      if (tail[--i] == kCtrlZ) mark = pos - static_cast<off_t>(n) + static_cast<off_t>(i);
    if (i > 0) break;
    pos -= static_cast<off_t>(n);
  }
  limit_ = mark;
  // Set last, so that a findEnd that failed is run again by the next attempt.
  endFound_ = true;
}

bool LineInput::fill(std::source_location where) {
  if (atEnd_ || fd_ < 0) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  ssize_t got = 0;
  const bool ok = hook_.attempt(
      [&] {
        if (!endFound_) findEnd();
        // readLine calls this with fewer than kMaxLine bytes held, now at the front, so room
        // reaches 0 only at the mark; got then stays 0 and the text ends.
        std::size_t room = kBuffer - end_;
        if (limit_ >= 0) room = static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(room), limit_ - at_));
        if (room == 0) return;
        do got = ::pread(fd_, buffer_.get() + end_, room, at_);
        while (got < 0 && errno == EINTR);
        if (got < 0) fail(errno, dosName_);
      },
      where);
  if (!ok || got <= 0) {
    atEnd_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  at_ += got;
  return true;
}

bool LineInput::readLine(std::string_view& line, std::source_location where) {
  // The rest of a line cut last time is passed over first.
  cut_ = false;
  if (skipping_) {
    skipping_ = false;
    for (;;) {
      const char* from = buffer_.get() + begin_ + scanned_;
      if (const auto* nl = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_ - scanned_))) {
        begin_ = static_cast<std::size_t>(nl - buffer_.get()) + 1;
        scanned_ = 0;
        break;
      }
      begin_ = end_;
      scanned_ = 0;
      if (!fill(where)) {
        line = {};
        return false;
      }
    }
  }
  for (;;) {
    char* const text = buffer_ ? buffer_.get() + begin_ : nullptr;
    const std::size_t held = end_ - begin_;
    const auto* nl = held > scanned_ ? static_cast<const char*>(std::memchr(text + scanned_, '\n', held - scanned_))
                                     : nullptr;
    std::size_t length = 0;
    if (nl) {
      length = static_cast<std::size_t>(nl - text);
      begin_ += length + 1;
      // The LF is already in the buffer and begin_ is past it, so nothing is left to skip.
      if (length > kMaxLine) {
        scanned_ = 0;
        cut_ = true;
        line = std::string_view(text, kMaxLine);
        return true;
      }
    } else if (held >= kMaxLine) {
      // begin_ stays at the cut line, whose bytes the view still shows; the next call starts its
      // search for the LF scanned_ bytes further on.
      scanned_ = kMaxLine;  // no LF among them
      cut_ = skipping_ = true;
      line = std::string_view(text, kMaxLine);
      return true;
    } else {
      // After a refill only the new bytes are searched.
      scanned_ = held;
      if (fill(where)) continue;
      if (held == 0) {
        line = {};
        return false;
      }
      length = held;  // the last line, without a line end
      begin_ = end_;
    }
    scanned_ = 0;
    if (length > 0 && text[length - 1] == '\r') --length;
    line = std::string_view(text, length);
    return true;
  }
}

}  // namespace klv
