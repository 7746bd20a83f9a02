#pragma once
// Text-mode video memory: 80x25 cells of a code page 437 byte and a colour
// attribute, the cursor and the current colours. One video memory is shared by
// every program of a terminal: the first program creates it and its children
// attach to the same memory, so a child draws over its caller's screen.
#include <array>
#include <cstdint>
#include <memory>

namespace klv {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kCells = kRows * kCols;
inline constexpr int kScreenBytes = kCells * 2;  // the 4000-byte screen image

// Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink. Foreground
// colours 16-31 are colour - 16, blinking.
constexpr std::uint8_t makeAttr(int fg, int bg) {
  return static_cast<std::uint8_t>(((bg & 7) << 4) | (fg & 15) | (fg >= 16 ? 0x80 : 0));
}

// The memory itself; it lives in a shared mapping and holds no pointers.
struct VideoState {
  std::uint32_t magic;
  std::uint32_t generation;  // bumped by every change, for lazy output
  // Screen image, word per cell, row-major: character in the low byte, attribute
  // in the high byte, as the adapter holds them.
  std::array<std::uint8_t, kScreenBytes> image;
  std::int16_t cursorRow;  // 1-25
  std::int16_t cursorCol;  // 1-80
  std::uint8_t cursorVisible;
  std::uint8_t cursorStart, cursorStop;  // cursor shape scan lines
  std::uint8_t fg, bg;                    // current colours (fg 0-31, bg 0-7)
  std::uint32_t beeps;                    // bells rung, for tests and the terminal
  // What the real terminal shows, kept here so that every program of the
  // terminal draws only what differs from it (a child's first screen too).
  std::array<std::uint8_t, kScreenBytes> shown;
  std::uint8_t shownValid;  // 0: the terminal shows something else (repaint whole)
};

// What shows the video memory on a real terminal while the program works: it
// is told of every change (and draws what changed every so often) and can be
// asked to draw at once.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void changed() = 0;
  virtual void present() = 0;
};

class VideoMemory {
 public:
  // A private video memory (tests, or a program with no terminal).
  static std::unique_ptr<VideoMemory> createPrivate();
  // Attach to the memory named by KLV_VIDEO_FD when this program was started by
  // another program of the suite; otherwise create a shared one and publish its
  // descriptor in KLV_VIDEO_FD for the children.
  static std::unique_ptr<VideoMemory> attachOrCreate();

  ~VideoMemory();
  VideoMemory(const VideoMemory&) = delete;
  VideoMemory& operator=(const VideoMemory&) = delete;

  VideoState& state() { return *state_; }
  const VideoState& state() const { return *state_; }
  std::uint8_t charAt(int row, int col) const { return state_->image[index(row, col)]; }
  std::uint8_t attrAt(int row, int col) const { return state_->image[index(row, col) + 1]; }
  void put(int row, int col, std::uint8_t ch, std::uint8_t attr);
  // Marks a change: bumps the generation and tells the presenter.
  void touch() {
    ++state_->generation;
    if (presenter_) presenter_->changed();
  }
  bool shared() const { return fd_ >= 0; }
  // The terminal that shows this memory (nullptr: none, or no longer).
  void setPresenter(Presenter* p) { presenter_ = p; }
  // Brings the terminal up to date now (before a step that may take long).
  void present() {
    if (presenter_) presenter_->present();
  }

  // Copy of the whole screen image and back (the screen save and restore).
  void copyOut(std::uint8_t* dest) const;
  void copyIn(const std::uint8_t* src);

  static int index(int row, int col) { return ((row - 1) * kCols + (col - 1)) * 2; }

 private:
  VideoMemory(VideoState* s, int fd) : state_(s), fd_(fd) {}
  static void initialise(VideoState& s);
  VideoState* state_;
  int fd_;
  Presenter* presenter_ = nullptr;
};

}  // namespace klv
