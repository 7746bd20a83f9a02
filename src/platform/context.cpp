#include "platform/context.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/terminal.h"
#include "platform/text.h"

namespace klv {

ProgramContext::ProgramContext(Paths p, VideoMemory& video, KeySource& keys, PrinterDevice& printerDevice,
                               Clock& clk, ProcessRunner& procs, std::ostream& logStream)
    : paths(std::move(p)),
      files(paths, errors),
      screen(video),
      printer(printerDevice, errors),
      clock(clk),
      processes(procs),
      log(logStream),
      keys_(keys) {}

void ProgramContext::echoMessage(std::string_view cp437Text) {
  if (interactive()) return;
  auto t = trimRight(cp437Text);
  if (!t.empty()) log << toUtf8(t) << '\n' << std::flush;
}

int runInContext(ProgramContext& ctx, const ProgramMain& main) {
  int status = 0;
  // Closing can fail too (an output that cannot take its place): that error
  // ends the program like any other, and what is still open is abandoned.
  auto finish = [&](auto&& step) {
    try {
      step();
    } catch (const ProgramEnd& e) {
      status = e.status;
      ctx.files.abandonAll();
    } catch (const DosError& e) {
      // No handler installed: the default report of the language.
      ctx.log << "Error " << e.code << " in line " << e.line << ": " << e.what() << '\n';
      ctx.files.abandonAll();
      status = 1;
    }
  };
  bool ended = false;
  finish([&] {
    try {
      status = main(ctx);
    } catch (const ProgramEnd& e) {
      if (e.status != 0) throw;
      status = 0;
    }
    ended = true;
  });
  if (ended) finish([&] { ctx.files.closeAll(); });
  try {
    ctx.printer.device().flush();
  } catch (const DosError&) {
  }
  return status;
}

namespace {
std::vector<std::string> splitBlanks(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}
}  // namespace

int runProgram(const char* name, const ProgramMain& main) {
  (void)name;
  Paths paths;
  try {
    paths = Paths::fromEnvironment();
  } catch (const SettingRefused& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  // The first program of a terminal leaves its last screen there when it ends.
  const bool firstOfTerminal = std::getenv("KLV_VIDEO_FD") == nullptr;
  auto video = VideoMemory::attachOrCreate();
  std::unique_ptr<Terminal> terminal = Terminal::open(*video);
  NoKeys noKeys;
  KeySource& keys = terminal ? static_cast<KeySource&>(*terminal) : noKeys;

  std::unique_ptr<PrinterDevice> printer;
  const char* cmd = std::getenv("KLV_PRINTER_COMMAND");
  if (cmd && *cmd) {
    printer = makeCommandPrinter(splitBlanks(cmd));
  } else {
    const char* file = std::getenv("KLV_PRINTER");
    printer = makeFilePrinter(file && *file ? std::string(file) : (paths.driveC / "PRN").string());
  }
  SystemClock clock;
  Terminal* term = terminal.get();
  SystemProcessRunner processes(
      paths, [term] { if (term) term->suspend(); }, [term] { if (term) term->resume(); });
  ProgramContext ctx(paths, *video, keys, *printer, clock, processes, std::cerr);
  int status = 1;
  try {
    status = runInContext(ctx, main);
  } catch (const std::exception& e) {
    // A fault of the program itself: reported and ended, never an abort.
    ctx.files.abandonAll();
    ctx.log << "Error: " << e.what() << '\n';
  }
  if (terminal) terminal->close(firstOfTerminal);
  return status;
}

}  // namespace klv
