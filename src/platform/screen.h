#pragma once
// The text screen as the programs write it: LOCATE, COLOR, PRINT and CLS on the
// video memory, with the cursor and the current colours kept in the video
// memory itself (so a child program continues where its caller left them).
#include <string>
#include <string_view>

#include "platform/video.h"

namespace klv {

class Screen {
 public:
  explicit Screen(VideoMemory& vm) : vm_(vm) {}

  VideoMemory& video() { return vm_; }
  const VideoMemory& video() const { return vm_; }

  void locate(int row, int col);
  void color(int fg, int bg);
  void color(int fg);  // foreground only
  int fg() const { return vm_.state().fg; }
  int bg() const { return vm_.state().bg; }
  int row() const { return vm_.state().cursorRow; }
  int col() const { return vm_.state().cursorCol; }
  void showCursor(bool visible);
  void cursorShape(int start, int stop);

  // Writes code page 437 text at the cursor in the current colours; the cursor
  // advances and wraps to the next row after column 80; the screen does not
  // scroll: text past row 25 column 80 is dropped.
  void print(std::string_view text);
  // print() then a new line (cursor to column 1 of the next row).
  void printLine(std::string_view text = {});
  void newLine();
  // locate + print (one change for the terminal: progress figures stay cheap).
  void printAt(int row, int col, std::string_view text) {
    moveCursor(row, col);
    print(text);
  }
  // Clears the whole screen to blanks in the current colours; cursor to 1,1.
  void cls();
  // Fills a row segment with one character in the current colours.
  void fill(int row, int col, int count, std::uint8_t ch = ' ');
  void beep();
  // Shows the screen on the terminal now: after a wait line, before work that
  // may take long. (What changes while a program works is shown every so
  // often anyway, and all of it before each key wait.)
  void present() { vm_.present(); }

  // What the screen shows (tests, diagnostics): a row's text as code page 437.
  std::string rowText(int row) const;
  std::string text(int row, int col, int len) const;

 private:
  std::uint8_t attr() const { return makeAttr(vm_.state().fg, vm_.state().bg); }
  void moveCursor(int row, int col);
  VideoMemory& vm_;
};

}  // namespace klv
