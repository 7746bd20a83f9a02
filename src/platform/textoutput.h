#pragma once
// Sequential text output: appended to, or replacing the file (atomically where
// asked). Failures go through the installed error handler.
#include <string>
#include <string_view>
#include <source_location>

#include "platform/errors.h"
#include "platform/openfile.h"
#include "platform/paths.h"

namespace klv {

class Files;

class TextOutput : public OpenFile {
 public:
  // atomic: written to a temporary file and renamed into place at close(), so
  // a run that fails leaves the previous file whole.
  TextOutput(ErrorHook& hook, std::string dosName, fs::path path, bool append, bool atomic, OpenOptions options = {});
  ~TextOutput() override;
  void write(std::string_view text, std::source_location where = std::source_location::current());
  // text followed by CR LF.
  void writeLine(std::string_view text, std::source_location where = std::source_location::current());
  void close() override;
  void abandon() override;
  bool isOpen() const override { return fd_ >= 0; }

 private:
  friend class Files;
  struct Closed {};
  // An output that failed to open: writes are error 52 (bad file number).
  TextOutput(Closed, ErrorHook& hook, std::string dosName)
      : hook_(hook), dosName_(std::move(dosName)), atomic_(false) {}
  ErrorHook& hook_;
  std::string dosName_;
  fs::path path_, tempPath_;
  int fd_ = -1;
  bool atomic_;
};

}  // namespace klv
