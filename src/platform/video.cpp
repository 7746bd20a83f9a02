/*
 * Sets up the screen memory in one of two forms: a heap block for this process alone, or a mapping
 * whose descriptor children inherit. attachOrCreate tries the inherited descriptor first, then a
 * new mapping, and falls back to the heap form when that cannot be made. The descriptor kept in
 * fd_ decides how the destructor gives the memory back, with -1 standing for the heap.
 */
#include "platform/video.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace klv {
namespace {
constexpr std::uint32_t kMagic = 0x4B4C5632;  // "KLV2"
}

void VideoMemory::initialise(VideoState& s) {
  // Zeroing also leaves shownValid at 0, so the first drawing repaints the whole terminal.
  std::memset(&s, 0, sizeof s);
  s.magic = kMagic;
  for (int i = 0; i < kCells; ++i) {
    s.image[i * 2] = ' ';
    s.image[i * 2 + 1] = makeAttr(7, 0);
  }
  s.cursorRow = 1;
  s.cursorCol = 1;
  s.cursorVisible = 1;
  s.cursorStart = 6;
  s.cursorStop = 7;
  s.fg = 7;
  s.bg = 0;
}

std::unique_ptr<VideoMemory> VideoMemory::createPrivate() {
  auto* s = new VideoState;
  initialise(*s);
  return std::unique_ptr<VideoMemory>(new VideoMemory(s, -1));
}

std::unique_ptr<VideoMemory> VideoMemory::attachOrCreate() {
  if (const char* e = std::getenv("KLV_VIDEO_FD")) {
    // Only a descriptor that really is a suite's video memory: the variable may
    // come from a program of another kind, or name a descriptor that is now
    // something else (a smaller file would fault when touched).
    char* end = nullptr;
    long fd = std::strtol(e, &end, 10);
    struct stat st {};
    // strtol has to consume the whole value: "7x" stops at the x and is refused, and without
    // digits end stays at e.
    if (end != e && *end == '\0' && fd >= 0 && fd <= INT_MAX && fstat(static_cast<int>(fd), &st) == 0 &&
        S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(sizeof(VideoState))) {
      void* p = mmap(nullptr, sizeof(VideoState), PROT_READ | PROT_WRITE, MAP_SHARED, static_cast<int>(fd), 0);
      if (p != MAP_FAILED && static_cast<VideoState*>(p)->magic == kMagic)
        return std::unique_ptr<VideoMemory>(new VideoMemory(static_cast<VideoState*>(p), static_cast<int>(fd)));
      if (p != MAP_FAILED) munmap(p, sizeof(VideoState));
    }
  }
  int fd = memfd_create("klv-video", 0);  // inherited by children (no CLOEXEC)
  if (fd < 0 || ftruncate(fd, sizeof(VideoState)) != 0) return createPrivate();
  void* p = mmap(nullptr, sizeof(VideoState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    close(fd);
    return createPrivate();
  }
  auto* s = static_cast<VideoState*>(p);
  initialise(*s);
  // Published only after initialise, so a child finds the magic already in place. The last
  // argument replaces a value that was refused above.
  setenv("KLV_VIDEO_FD", std::to_string(fd).c_str(), 1);
  return std::unique_ptr<VideoMemory>(new VideoMemory(s, fd));
}

VideoMemory::~VideoMemory() {
  if (fd_ >= 0)
    munmap(state_, sizeof(VideoState));
  else
    delete state_;
}

void VideoMemory::put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  // Row 2, column 1 gives (1 * 80 + 0) * 2 = 160: the character goes to byte 160, its attribute to
  // 161.
  int i = index(row, col);
  state_->image[i] = ch;
  state_->image[i + 1] = attr;
  ++state_->generation;
}

void VideoMemory::copyOut(std::uint8_t* dest) const { std::memcpy(dest, state_->image.data(), kScreenBytes); }

void VideoMemory::copyIn(const std::uint8_t* src) {
  std::memcpy(state_->image.data(), src, kScreenBytes);
  touch();
}

}  // namespace klv
