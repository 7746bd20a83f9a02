#pragma once
// What a running program has of its machine: paths, files, the screen, the
// keyboard, the printer, the clock and child processes. A program's main
// routine takes a ProgramContext; the real one is built by runProgram(), tests
// build one over a temporary directory (tests/testkit).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/video.h"

namespace klv {

class ProgramContext {
 public:
  ProgramContext(Paths paths, VideoMemory& video, KeySource& keys, PrinterDevice& printerDevice, Clock& clock,
                 ProcessRunner& processes, std::ostream& log);
  ProgramContext(const ProgramContext&) = delete;

  Paths paths;
  ErrorHook errors;
  Files files;
  Screen screen;
  Printer printer;
  Clock& clock;
  ProcessRunner& processes;
  std::ostream& log;  // standard error: unattended messages and diagnostics

  VideoMemory& video() { return screen.video(); }
  KeySource& keys() { return keys_; }
  // False when no one is at a terminal: key waits give Esc at once.
  bool interactive() const { return keys_.interactive(); }
  // One key without echo (the terminal shows the screen first).
  Key waitKey() { return keys_.waitKey(); }
  bool keyPending() { return keys_.keyPending(); }
  // In an unattended run the message line also goes to standard error.
  void echoMessage(std::string_view cp437Text);

  // Runs a program of the suite as a child and waits (the screen it leaves stays).
  ChildResult runChild(const std::string& name) { return processes.runProgram(name); }
  // Runs an external command (ProcessRunner::runCommand) and waits; at a
  // terminal, what it wrote is then shown from the cursor on, as the command
  // interpreter showed it.
  ChildResult runCommand(const std::vector<std::string>& argv, const std::string& outputFile = {},
                         const std::string& inputFile = {});
  // A line (UTF-8) for the user once the program has ended: written to
  // standard error after the terminal is given back (at once when unattended).
  void sayAtEnd(std::string utf8Line);
  const std::vector<std::string>& closingLines() const { return closingLines_; }
  // Ends the program now (files are closed by the entry routine).
  [[noreturn]] void end(int status = 0) { throw ProgramEnd{status}; }

 private:
  KeySource& keys_;
  std::vector<std::string> closingLines_;
};

using ProgramMain = std::function<int(ProgramContext&)>;

// The entry of every executable: builds the real context (shared video memory,
// terminal or unattended run, printer from KLV_PRINTER / KLV_PRINTER_COMMAND,
// paths from the KLV_ settings), runs main, closes all files and returns the
// exit status (non-zero when the program ended on an error).
int runProgram(const char* name, const ProgramMain& main);

// Runs main on a given context with the same ending rules (used by tests).
int runInContext(ProgramContext& ctx, const ProgramMain& main);

}  // namespace klv
