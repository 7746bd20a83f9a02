#pragma once
// Data files as the programs use them: random-access files of fixed-length
// records addressed by record number from 1, sequential text files, and the
// file commands (delete, copy). Every file is opened shared: another program
// may have the same file open meanwhile. Only regular files are data files: a
// device, a FIFO or a directory under a data file's name is error 75. Files on
// drive C: are opened without following a link. Failures go through the
// installed error handler (ErrorHook) with their DOS error number.
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/lineinput.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textinput.h"
#include "platform/textoutput.h"

namespace klv {

class Files {
 public:
  Files(const Paths& paths, ErrorHook& hook) : paths_(paths), hook_(hook) {}
  ~Files();

  const Paths& paths() const { return paths_; }
  ErrorHook& hook() { return hook_; }
  fs::path resolve(std::string_view dosName) const { return paths_.resolve(dosName); }

  // Random access, created empty when missing.
  std::shared_ptr<RecordFile> openRecords(std::string_view dosName, std::size_t recordLength,
                                          std::source_location where = std::source_location::current());
  // Random access for a program that only reads the file: it is never created.
  // ReadOnly: a missing file is error 53; when the handler resumes after it the
  // result is a closed file. ReadOnlyMissingEmpty: a missing file reads as empty.
  std::shared_ptr<RecordFile> openRecordsToRead(std::string_view dosName, std::size_t recordLength,
                                                RecordAccess access = RecordAccess::ReadOnly,
                                                std::source_location where = std::source_location::current());
  // Random access to a file that holds passwords: created readable by no one
  // outside the owner's group (0640).
  std::shared_ptr<RecordFile> openPrivateRecords(std::string_view dosName, std::size_t recordLength,
                                                 std::source_location where = std::source_location::current());
  // Sequential input; a missing file is error 53. When the handler resumes after
  // it, the result is a closed TextInput (the caller tests its missing-file flag).
  std::shared_ptr<TextInput> openInput(std::string_view dosName,
                                       std::source_location where = std::source_location::current());
  // The same line by line through a fixed buffer (LineInput), for a file read
  // from the top once; a missing file is error 53 as for openInput.
  std::shared_ptr<LineInput> openLines(std::string_view dosName,
                                       std::source_location where = std::source_location::current());
  std::shared_ptr<TextOutput> openOutput(std::string_view dosName, bool atomic = false,
                                         std::source_location where = std::source_location::current());
  std::shared_ptr<TextOutput> openAppend(std::string_view dosName,
                                         std::source_location where = std::source_location::current());

  bool exists(std::string_view dosName) const;
  // The name is a regular file (links followed): not a device, FIFO or directory.
  bool isRegularFile(std::string_view dosName) const;
  // DEL: a missing file is error 53.
  void remove(std::string_view dosName, std::source_location where = std::source_location::current());
  // DEL where a missing file is fine.
  void removeIfExists(std::string_view dosName);
  // The same for a large work file about to be written again: its name goes
  // at once, its space while the program runs on (closeAside).
  void removeAside(std::string_view dosName);
  // COPY source destination (replacing the destination).
  void copy(std::string_view from, std::string_view to, std::source_location where = std::source_location::current());

  // CLOSE with no file number: closes every file the program has open.
  void closeAll();
  // The same when the program ends on an error: atomic outputs are dropped.
  void abandonAll();

 private:
  void track(const std::shared_ptr<OpenFile>& f);
  OpenOptions optionsFor(std::string_view dosName) const;
  std::shared_ptr<RecordFile> openRecordsWith(std::string_view dosName, std::size_t recordLength, RecordAccess access,
                                              std::source_location where, unsigned createMode = 0644);
  const Paths& paths_;
  ErrorHook& hook_;
  std::vector<std::weak_ptr<OpenFile>> open_;
};

}  // namespace klv
