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
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs program `name` (e.g. "IN2KLV") of the programs directory and waits.
  virtual ChildResult runProgram(const std::string& name) = 0;
  // Runs a command given as an argument vector (searched on PATH) and waits.
  // Its output goes to `outputFile` when given (a host path), else is discarded;
  // its input comes from `inputFile` when given (a host path; a file that cannot
  // be opened: the command does not run).
  virtual ChildResult runCommand(const std::vector<std::string>& argv, const std::string& outputFile = {},
                                 const std::string& inputFile = {}) = 0;
  // Ends this program with `name` loaded in its place; returns only on failure.
  virtual bool execProgram(const std::string& name) = 0;
};

// The real runner. Around every child the terminal is handed over (suspend
// before, repaint after), through the two callbacks.
class SystemProcessRunner : public ProcessRunner {
 public:
  SystemProcessRunner(const Paths& paths, std::function<void()> beforeChild, std::function<void()> afterChild)
      : paths_(paths), before_(std::move(beforeChild)), after_(std::move(afterChild)) {}
  ChildResult runProgram(const std::string& name) override;
  ChildResult runCommand(const std::vector<std::string>& argv, const std::string& outputFile = {},
                         const std::string& inputFile = {}) override;
  bool execProgram(const std::string& name) override;

 private:
  ChildResult spawn(const std::string& file, const std::vector<std::string>& argv, bool searchPath,
                    const std::string& outputFile, const std::string& inputFile);
  const Paths& paths_;
  std::function<void()> before_, after_;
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

}  // namespace klv
