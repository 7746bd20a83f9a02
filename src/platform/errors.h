#pragma once
// Run-time errors with their DOS error numbers, and the hook through which the
// error handler that a program installs decides what happens next.
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>

namespace klv {

namespace dos {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int BadFileNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIo = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
// Only a file or record held by another program: the handler retries.
inline constexpr int PermissionDenied = 70;
// A file the user may not open or write, or that is not a file at all.
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int IllegalFunctionCall = 5;
}  // namespace dos

// A failing operation: the DOS error number and the source line of the call.
struct DosError : std::runtime_error {
  DosError(int code, std::string what, int line = 0)
      : std::runtime_error(std::move(what)), code(code), line(line) {}
  int code;
  int line;
};

// Maps an errno value to the DOS error number the programs expect.
int dosErrorFromErrno(int err);

// The end of a program (after its handler showed the error, or a refusal):
// unwinds to the program's entry, which closes all files and exits.
struct ProgramEnd {
  int status = 0;
};

enum class ErrorAction {
  Retry,   // repeat the failing operation
  Resume,  // go on with the next statement (the operation did nothing)
};

// The installed run-time error handler. With none installed an error ends the
// program with the default report (error line on standard error, status 1).
class ErrorHook {
 public:
  using Handler = std::function<ErrorAction(const DosError&)>;
  void install(Handler h) { handler_ = std::move(h); }
  void uninstall() { handler_ = nullptr; }
  bool installed() const { return static_cast<bool>(handler_); }

  // Runs op; when it fails with a DosError, the error (with the caller's line)
  // goes to the handler: Retry runs op again, Resume returns false. The handler
  // ends the program by throwing ProgramEnd. Returns true when op succeeded.
  template <class Op>
  bool attempt(Op&& op, std::source_location where = std::source_location::current()) {
    for (;;) {
      try {
        op();
        return true;
      } catch (DosError& e) {
        if (e.line == 0) e.line = static_cast<int>(where.line());
        if (!handler_) throw;
        if (handler_(e) == ErrorAction::Resume) return false;
      }
    }
  }
  // Reports an error raised outside an operation (an overflow in a computation).
  ErrorAction raise(const DosError& e) {
    if (!handler_) throw e;
    return handler_(e);
  }

 private:
  Handler handler_;
};

}  // namespace klv
