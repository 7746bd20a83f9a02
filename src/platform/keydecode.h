#pragma once
// Terminal input bytes -> BIOS keys. The terminal reads bytes and hands them
// here; the table covers the xterm, VT220 and Linux console sequences, UTF-8
// characters (back to code page 437) and the control keys.
#include <cstddef>
#include <string_view>

#include "platform/keys.h"

namespace klv {

struct KeyDecode {
  enum Status {
    Done,        // `key` is the key of the first `used` bytes
    Incomplete,  // the bytes may be the start of a longer sequence: read more
    Ignored,     // the first `used` bytes make no key (unknown sequence): drop them
  };
  Status status = Incomplete;
  Key key;
  std::size_t used = 0;
};

// Decodes the first key of `bytes`. `timedOut`: no more bytes came within the
// escape delay, so a lone Esc (or the Esc of an unfinished sequence) is the key.
KeyDecode decodeKeySequence(std::string_view bytes, bool timedOut = false);

}  // namespace klv
