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

ChildResult ProgramContext::runCommand(const std::vector<std::string>& argv, const std::string& outputFile,
                                       const std::string& inputFile) {
  screen.present();  // what the screen says before the command runs (it may take long)
  ChildResult r = processes.runCommand(argv, outputFile, inputFile);
  if (!interactive() || r.output.empty()) return r;
  // On the screen from the cursor on, as the command interpreter wrote it.
  std::string line;
  auto flush = [&] {
    screen.print(cp(line));
    screen.newLine();
    line.clear();
  };
  for (char c : r.output) {
    if (c == '\n')
      flush();
    else if (c == '\t')
      line += ' ';
    else if (static_cast<unsigned char>(c) >= 0x20)
      line += c;
  }
  if (!line.empty()) flush();
  return r;
}

void ProgramContext::sayAtEnd(std::string utf8Line) {
  if (!interactive()) {
    log << utf8Line << '\n' << std::flush;
    return;
  }
  closingLines_.push_back(std::move(utf8Line));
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
  // Nothing is handed to the printer here: every printout ended as a job of
  // its own, or was dropped with the error that ended it.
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
  Paths paths;
  try {
    paths = Paths::fromEnvironment();
  } catch (const SettingRefused& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  auto video = VideoMemory::attachOrCreate();
  std::unique_ptr<Terminal> terminal;
  try {
    terminal = Terminal::open(*video);
  } catch (const TerminalRefused& e) {
    std::cerr << name << " needs a screen terminal: " << e.what() << '\n';
    return 1;
  }
  NoKeys noKeys;
  KeySource& keys = terminal ? static_cast<KeySource&>(*terminal) : noKeys;

  std::unique_ptr<PrinterDevice> printer;
  const char* cmd = std::getenv("KLV_PRINTER_COMMAND");
  if (cmd && *cmd) {
    // Its messages go to the command log while the screen is up (their last
    // line is the reason a failure shows); unattended they are passed on.
    printer = makeCommandPrinter(splitBlanks(cmd), terminal ? (paths.driveC / kCommandLog).string() : std::string(),
                                 printerTimeLimitFromEnvironment());
  } else if (const char* file = std::getenv("KLV_PRINTER"); file && *file) {
    printer = makeFilePrinter(file);
  } else {
    printer = makeFilePrinter((paths.driveC / "PRN").string(), true);
  }
  SystemClock clock;
  TerminalHandOver handOver;
  if (Terminal* term = terminal.get()) {
    handOver.beforeChild = [term] { term->beforeChild(); };
    handOver.afterChild = [term](bool normal) { term->afterChild(normal); };
    handOver.beforeLoad = [term] { term->beforeLoad(); };
  }
  SystemProcessRunner processes(paths, std::move(handOver), terminal != nullptr);
  ProgramContext ctx(paths, *video, keys, *printer, clock, processes, std::cerr);
  int status = 1;
  try {
    status = runInContext(ctx, main);
  } catch (const std::exception& e) {
    // A fault of the program itself: reported and ended, never an abort.
    ctx.files.abandonAll();
    ctx.sayAtEnd(std::string("Error: ") + e.what());
  }
  if (terminal) terminal->close();
  // Said where the user sees it: after the screen is gone.
  for (const auto& line : ctx.closingLines()) std::cerr << line << '\n';
  std::cerr << std::flush;
  return status;
}

}  // namespace klv
