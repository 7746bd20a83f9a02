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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/record.h"

namespace klv {

class Files;

// The most a whole-file read takes into memory; a larger file is error 7.
inline constexpr std::size_t kWholeFileReadLimit = std::size_t{256} << 20;

// How a random-access file is opened.
enum class RecordAccess {
  ReadWrite,  // created empty when missing
  ReadOnly,   // never created: a missing file is error 53
  ReadOnlyMissingEmpty,  // never created: a missing file reads as an empty one
};

// Opening flags of a data file (no controlling terminal, no wait on a FIFO).
struct OpenOptions {
  bool noFollow = false;  // a link in the file's place is error 75
  unsigned createMode = 0644;  // the mode of a file the opening creates
};

class OpenFile {
 public:
  virtual ~OpenFile() = default;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Closing because the program ends abnormally (an atomic output is dropped).
  virtual void abandon() { close(); }
};

class RecordFile : public OpenFile {
 public:
  RecordFile(ErrorHook& hook, std::string dosName, fs::path path, std::size_t recordLength,
             RecordAccess access = RecordAccess::ReadWrite, OpenOptions options = {});
  ~RecordFile() override;

  // Record n (from 1). A record past the end, or bytes past the end, read as zeros.
  // A file opened read-only takes no writes (error 54).
  Record read(long n, std::source_location where = std::source_location::current());
  void write(long n, const Record& r, std::source_location where = std::source_location::current());
  // Records first, first + 1, ... into records (each resized to the record
  // length), as read() gives them one by one; one read for the block.
  void readBlock(long first, std::span<Record> records,
                 std::source_location where = std::source_location::current());
  // Writes records from first on, as write() one by one; one write for the block.
  void writeBlock(long first, std::span<const Record> records,
                  std::source_location where = std::source_location::current());
  // The first out.size() bytes of record n (at most the record length), zeros
  // past the end of the file.
  void readLeading(long n, std::span<std::uint8_t> out,
                   std::source_location where = std::source_location::current());
  // Records in the file (its length / record length, rounded down).
  long recordCount() const;
  // The file's length in bytes, from its open descriptor (0 when not open).
  std::uint64_t fileSize() const;
  std::size_t recordLength() const { return length_; }
  const std::string& name() const { return dosName_; }
  const fs::path& path() const { return path_; }
  void close() override;
  bool isOpen() const override { return fd_ >= 0 || absent_; }

  // Holds record n against other programs for a read-modify-write: the lock is
  // taken at once or the operation fails with error 70 (the handler retries).
  class Lock {
   public:
    Lock(Lock&& o) noexcept : file_(o.file_), n_(o.n_) { o.file_ = nullptr; }
    ~Lock();
    Lock(const Lock&) = delete;

   private:
    friend class RecordFile;
    Lock(RecordFile* f, long n) : file_(f), n_(n) {}
    RecordFile* file_;
    long n_;
  };
  Lock lock(long n, std::source_location where = std::source_location::current());

  // Whole-file access for bulk work (the caller owns the consistency); a file
  // above kWholeFileReadLimit is error 7.
  std::vector<std::uint8_t> readAll();
  void writeAll(const std::vector<std::uint8_t>& bytes);

 private:
  friend class Files;
  void open();
  ErrorHook& hook_;
  std::string dosName_;
  fs::path path_;
  std::size_t length_;
  RecordAccess access_;
  OpenOptions options_;
  int fd_ = -1;
  bool absent_ = false;  // missing, read as empty
};

// The text of a file as read: its bytes, then a 0 and a few more bytes
// (kTextPadding) that the readers may load but never take; the buffer is not
// cleared before the file is read into it.
struct TextBuffer {
  static constexpr std::size_t kTextPadding = 32;
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  // Room for `capacity` bytes of text and the padding, uninitialised.
  static TextBuffer withRoom(std::size_t capacity);
  // Ends the text after `length` bytes (at most the room it was made with).
  void finish(std::size_t length);
};

class TextInput : public OpenFile {
 public:
  TextInput(std::string dosName, fs::path path, std::string_view content);
  TextInput(std::string dosName, fs::path path, TextBuffer content);
  // One line without its CR LF (or LF); false at the end of the file.
  bool readLine(std::string& line);
  // One item as INPUT # reads it: leading blanks skipped; a quoted item up to
  // its closing quote, else up to a comma or the line end, trailing blanks cut.
  // False at the end of the file.
  bool readItem(std::string& item);
  // The same item as a view of the file's text, valid until the next read.
  bool readItem(std::string_view& item);
  // Up to n items into items[0] to items[n - 1], as views like readItem's;
  // the number read (fewer at the end of the file).
  int readItems(std::string_view* items, int n);
  // Passes over up to n items as readItem would read them, without keeping
  // them; the number passed (fewer at the end of the file).
  int skipItems(int n);
  bool eof() const;
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  const std::string& name() const { return dosName_; }

 private:
  // Finds the next item as readItem reads it: [begin, end) of its text before
  // trailing blanks are cut, and moves past its separator; false at the end.
  bool nextItem(std::size_t& begin, std::size_t& end, bool& quoted);
  // The n items that end the current line, when that is where they end (no
  // quote and no other line end in them): past them at once, else false.
  bool skipRestOfLine(int n);

  std::string dosName_;
  fs::path path_;
  TextBuffer content_;
  const char* text_;  // content_'s bytes
  std::size_t size_;  // and their number
  std::size_t pos_ = 0;
  bool open_ = true;
};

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
