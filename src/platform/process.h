#pragma once
// Child programs and commands. A child program of the suite runs by its name
// from the programs directory, with no shell and no arguments, and the caller
// waits; it inherits the video memory and the terminal. External commands run
// from an argument vector, never through a shell. Program loading ends the
// caller with another program in its place.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace klv {

struct ChildResult {
  bool started = false;  // false: the program or command does not exist / could not start
  int status = -1;       // exit status when started
  std::string output;    // what a command wrote to the command log (its messages), when it went there
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs program `name` (e.g. "IN2KLV") of the programs directory and waits.
  virtual ChildResult runProgram(const std::string& name) = 0;
  // Runs a command given as an argument vector (searched on PATH) and waits.
  // Its output goes to `outputFile` when given (a host path), else to the
  // command log; its messages (standard error) to the command log too when a
  // terminal shows the suite, else to standard error; never to the screen.
  // Its input comes from `inputFile` when given (a host path; a file that
  // cannot be opened: the command does not run), else from nothing.
  virtual ChildResult runCommand(const std::vector<std::string>& argv, const std::string& outputFile = {},
                                 const std::string& inputFile = {}) = 0;
  // Ends this program with `name` loaded in its place; returns only on failure.
  virtual bool execProgram(const std::string& name) = 0;
};

// What the runner does to the terminal around a child program of the suite
// (which draws on the same screen) and before a program is loaded in place of
// this one. Empty without a terminal.
struct TerminalHandOver {
  std::function<void()> beforeChild;
  std::function<void(bool endedNormally)> afterChild;  // also after a loading that failed
  std::function<void()> beforeLoad;
};

// The command log on drive C:, where the commands' output goes.
inline constexpr const char* kCommandLog = "KLVCMD.LOG";

// The real runner.
class SystemProcessRunner : public ProcessRunner {
 public:
  // `attended`: a terminal shows the suite, so no command writes on it.
  SystemProcessRunner(const Paths& paths, TerminalHandOver handOver, bool attended)
      : paths_(paths), handOver_(std::move(handOver)), attended_(attended) {}
  ChildResult runProgram(const std::string& name) override;
  ChildResult runCommand(const std::vector<std::string>& argv, const std::string& outputFile = {},
                         const std::string& inputFile = {}) override;
  bool execProgram(const std::string& name) override;

 private:
  ChildResult spawn(const std::string& file, const std::vector<std::string>& argv, bool searchPath,
                    const std::string& outputFile, const std::string& inputFile);
  const Paths& paths_;
  TerminalHandOver handOver_;
  bool attended_;
};

// A runner for tests: programs are functions registered by name; every call is
// recorded. An unknown program is "not started".
class FakeProcessRunner : public ProcessRunner {
 public:
  using Program = std::function<int()>;
  using Command = std::function<int(const std::vector<std::string>&)>;
  void addProgram(const std::string& name, Program p) { programs_[name] = std::move(p); }
  void setCommandHandler(Command c) { command_ = std::move(c); }
  ChildResult runProgram(const std::string& name) override;
  ChildResult runCommand(const std::vector<std::string>& argv, const std::string& outputFile = {},
                         const std::string& inputFile = {}) override;
  bool execProgram(const std::string& name) override;
  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<std::vector<std::string>>& commands() const { return commands_; }
  // The input file of each command, in the order of commands() ("" for none).
  const std::vector<std::string>& commandInputs() const { return commandInputs_; }
  const std::string& loaded() const { return loaded_; }

 private:
  std::map<std::string, Program> programs_;
  Command command_;
  std::vector<std::string> calls_;
  std::vector<std::vector<std::string>> commands_;
  std::vector<std::string> commandInputs_;
  std::string loaded_;
};

// In the child of a fork, before it runs an external command: every
// descriptor from 3 up is closed on exec, so that the command gets its
// standard ones only (never the statistics database's hold nor the screen's
// memory, which the suite's own programs inherit).
void CloseOnExecFrom3();

}  // namespace klv
