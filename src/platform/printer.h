#pragma once
// The printer device. Bytes pass unchanged (ESC ! print modes, form feeds, code
// page 437 line characters). A failing write is a printer error (25 device
// fault, 27 out of paper), which the installed handler retries. Each printout
// is one job, handed on to the printer when the printout ends.
#include <chrono>
#include <cstring>
#include <functional>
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

// The user gave up a printout at the printer message: unwinds to the start of
// the printout (Printer::printout), which drops the job.
struct PrintoutAbandoned {};

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Sends bytes; throws DosError 25/27 when the printer does not take them
  // (a PrinterFault when it took a part of them).
  virtual void send(std::string_view bytes) = 0;
  // The printout is complete: hands it on as one job. Throws DosError 25 when
  // the printer did not take it; called again, it tries the whole job again.
  virtual void endJob() {}
  // Drops the printout being sent (nothing of it is handed on).
  virtual void abandonJob() {}
};

// How long the program waits on a printer command (KLV_PRINTER_TIMEOUT,
// seconds; the default when unset or not a number above 0).
inline constexpr std::chrono::seconds kPrinterTimeLimit{300};
std::chrono::seconds printerTimeLimitFromEnvironment();

// The printer as a file (KLV_PRINTER), appended to; noFollow: a link in its
// place is refused (the default printer file on drive C:).
std::unique_ptr<PrinterDevice> makeFilePrinter(const std::string& path, bool noFollow = false);
// The printer as a command (KLV_PRINTER_COMMAND, split on blanks, no shell):
// one run per printout, fed through a pipe, its output discarded. A command
// that cannot be started, that stops taking the printout, or that ends with a
// non-zero status or by a signal is a device fault (25) that names the reason;
// a retry runs the whole printout again. A command that takes no byte of the
// printout for `timeLimit`, or has not ended `timeLimit` after the printout was
// handed on, is stopped: a device fault too. Its messages: on standard error
// when no `messageLog` is given (an unattended run); else kept, appended to
// `messageLog` (while a terminal shows the suite), their last line the reason.
std::unique_ptr<PrinterDevice> makeCommandPrinter(const std::vector<std::string>& argv,
                                                  const std::string& messageLog = {},
                                                  std::chrono::seconds timeLimit = kPrinterTimeLimit);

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
  void endJob() override { ++jobs_; }
  void abandonJob() override { ++abandoned_; }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }
  // Printouts ended and abandoned.
  int jobs() const { return jobs_; }
  int abandoned() const { return abandoned_; }

 private:
  std::string bytes_;
  int jobs_ = 0;
  int abandoned_ = 0;
  int failuresLeft_ = 0;
  int failCode_ = dos::OutOfPaper;
};

// Whether text holds a carriage return, a line feed or a form feed, each of
// which ends a printed line.
inline bool hasLineEnd(std::string_view text) {
  if (text.empty()) return false;
  return std::memchr(text.data(), '\n', text.size()) || std::memchr(text.data(), '\r', text.size()) ||
         std::memchr(text.data(), '\f', text.size());
}

// The master-select command ESC ! n that sets the print mode.
inline std::string PrintMode(int n) { return std::string{'\x1b', '!', static_cast<char>(n)}; }

// LPRINT on the device: tracks the print column, wraps at the printer line
// width (WIDTH LPRINT) and ends lines with CR LF. Inside a printout the bytes
// are collected and handed to the device in large pieces (kHandOverBytes, and
// at the end) through the error hook: a printer error is retried by the
// handler with the bytes the device has not taken yet. Outside a printout
// each statement's bytes go at once.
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
  // LPRINT TAB(n); text
  void printAt(int n, std::string_view text) {
    tab(n);
    print(text);
  }
  // Bytes that take no print position (ESC ! mode commands).
  void control(std::string_view bytes);
  // Runs one printout as one job: ended (and handed on) when body returns,
  // dropped when the user abandons it at the printer message. False when
  // abandoned; the print position is at the start of a line either way. Any
  // other exception (the program ending on the error) drops the job too and
  // goes on to the caller. A printout inside a printout is part of it.
  bool printout(const std::function<void()>& body);
  PrinterDevice& device() { return device_; }

  // At least this many collected bytes go to the device at a time.
  static constexpr std::size_t kHandOverBytes = 64 * 1024;

 private:
  // A statement's bytes are in pending_: hand them on when due.
  void statementDone();
  void handOver();
  void drop();
  PrinterDevice& device_;
  ErrorHook& hook_;
  std::string pending_;  // collected, not yet taken by the device
  bool inPrintout_ = false;
  int width_ = 80;
  int column_ = 1;
};

}  // namespace klv
