#pragma once
// The printer device. Bytes pass unchanged (ESC ! print modes, form feeds, code
// page 437 line characters). A failing write is a printer error (25 device
// fault, 27 out of paper), which the installed handler retries.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace klv {

// A printer error after the device took the first `sent` bytes of a send: a
// retry sends only the rest, so no byte is lost or doubled.
struct PrinterFault : DosError {
  PrinterFault(int code, std::string what, std::size_t sent) : DosError(code, std::move(what)), sent(sent) {}
  std::size_t sent;
};

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Sends bytes; throws DosError 25/27 when the printer does not take them
  // (a PrinterFault when it took a part of them).
  virtual void send(std::string_view bytes) = 0;
  virtual void flush() {}
};

// The printer as a file (KLV_PRINTER), appended to.
std::unique_ptr<PrinterDevice> makeFilePrinter(const std::string& path);
// The printer as a command (KLV_PRINTER_COMMAND, split on blanks, no shell):
// started at the first byte of a printout, fed through a pipe, its output
// discarded; its messages appended to `messageLog` when given (while a
// terminal shows the suite), else on standard error. A command that cannot be
// started is a device fault (25).
std::unique_ptr<PrinterDevice> makeCommandPrinter(const std::vector<std::string>& argv,
                                                  const std::string& messageLog = {});

// A printer for tests: keeps every byte; can be told to fail a number of times.
class CapturePrinter : public PrinterDevice {
 public:
  void send(std::string_view bytes) override {
    if (failuresLeft_ > 0) {
      --failuresLeft_;
      throw DosError(failCode_, "printer not ready");
    }
    bytes_.append(bytes);
  }
  void failNext(int times, int code = dos::OutOfPaper) {
    failuresLeft_ = times;
    failCode_ = code;
  }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::string bytes_;
  int failuresLeft_ = 0;
  int failCode_ = dos::OutOfPaper;
};

// LPRINT on the device: tracks the print column, wraps at the printer line
// width (WIDTH LPRINT), ends lines with CR LF, and sends each statement's bytes
// through the error hook (a printer error is retried by the handler).
class Printer {
 public:
  Printer(PrinterDevice& device, ErrorHook& hook) : device_(device), hook_(hook) {}
  void setWidth(int columns) { width_ = columns; }
  int width() const { return width_; }
  // Current print position (1 = start of line).
  int column() const { return column_; }
  // LPRINT text; (no new line)
  void print(std::string_view text);
  // LPRINT text (then CR LF).
  void printLine(std::string_view text = {});
  // LPRINT TAB(n): moves to print position n, or to position n of the next line
  // when the line has passed it.
  void tab(int n);
  // Bytes that take no print position (ESC ! mode commands).
  void control(std::string_view bytes);
  PrinterDevice& device() { return device_; }

 private:
  void emit(const std::string& bytes);
  PrinterDevice& device_;
  ErrorHook& hook_;
  int width_ = 80;
  int column_ = 1;
};

}  // namespace klv
