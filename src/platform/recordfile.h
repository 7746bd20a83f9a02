#pragma once
// Random-access files of fixed-length records addressed by record number from
// 1, opened shared: another program may have the same file open meanwhile.
// Failures go through the installed error handler with their DOS error number.
#include <memory>
#include <functional>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/openfile.h"
#include "platform/paths.h"
#include "platform/record.h"

namespace klv {

class Files;

// How a random-access file is opened.
enum class RecordAccess {
  ReadWrite,  // created empty when missing
  ReadOnly,   // never created: a missing file is error 53
  ReadOnlyMissingEmpty,  // never created: a missing file reads as an empty one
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
  // Records from first on as bytes one after another, with one call for them
  // all: read into out, as many as it holds (zeros past the end of the file;
  // nothing cleared first), or written from bytes (whole records).
  void readRecords(long first, std::span<std::uint8_t> out,
                   std::source_location where = std::source_location::current());
  void writeRecords(long first, std::span<const std::uint8_t> bytes,
                    std::source_location where = std::source_location::current());
  // The first out.size() bytes of record n (at most the record length), zeros
  // past the end of the file.
  void readLeading(long n, std::span<std::uint8_t> out,
                   std::source_location where = std::source_location::current());
  // The first `lead` bytes (at most the record length) of records first,
  // first + 1, ... into out, `lead` bytes a record, as readLeading() gives
  // them one by one; a long run is read by a few threads side by side (the
  // kernel's cost is per read, not per byte). The records read: all of
  // out.size() / lead, or those before the first whose read failed, which
  // readLeading() of it then reports through the handler.
  long readLeadings(long first, std::size_t lead, std::span<std::uint8_t> out);
  // A pass over records first..last cut into runs read side by side, one
  // thread a run (the calling thread takes the first), each a block of whole
  // records at a time straight into a buffer of its own, without the error
  // handler. sideBySideRuns cuts the records into runs, as many as pay for
  // their threads (one for a small file). passSideBySide: visit(run, record,
  // bytes) sees the blocks of run `run` in order, on that run's thread, and
  // gives the number of the block's records it took (fewer than the block
  // holds stops the run there); zeros past the end of the file. Each run's
  // `stopped` is left at the first record it did not take (its end when
  // whole; a read that fails stops the run at its block), for the caller to
  // take it on from there through the error handler.
  struct PassRun {
    long first, end;  // records first..end - 1
    long stopped;     // the first record not taken
  };
  using RunVisit = std::function<long(std::size_t run, long first, std::span<const std::uint8_t> bytes)>;
  static constexpr std::uint64_t kBytesPerRun = std::uint64_t{8} << 20;
  std::vector<PassRun> sideBySideRuns(long first, long last, std::uint64_t bytesPerRun = kBytesPerRun) const;
  void passSideBySide(std::vector<PassRun>& runs, std::size_t blockBytes, const RunVisit& visit);
  // Sets the file's permission bits (the umask plays no part).
  void setMode(unsigned mode, std::source_location where = std::source_location::current());
  // Writes what was written to the file out to the disk.
  void sync(std::source_location where = std::source_location::current());
  // Records in the file (its length / record length, rounded down).
  long recordCount() const;
  // The file's length in bytes, from its open descriptor (0 when not open).
  std::uint64_t fileSize() const;
  std::size_t recordLength() const { return length_; }
  const std::string& name() const { return dosName_; }
  const fs::path& path() const { return path_; }
  void close() override;
  bool isOpen() const override { return fd_ >= 0 || absent_; }

  // Holds record n (and the count - 1 records after it) against other
  // programs for a read-modify-write: the lock is taken at once or the
  // operation fails with error 70 (the handler retries).
  class Lock {
   public:
    Lock(Lock&& o) noexcept : file_(o.file_), n_(o.n_), count_(o.count_) { o.file_ = nullptr; }
    ~Lock();
    Lock(const Lock&) = delete;

   private:
    friend class RecordFile;
    Lock(RecordFile* f, long n, long count) : file_(f), n_(n), count_(count) {}
    RecordFile* file_;
    long n_, count_;
  };
  Lock lock(long n, std::source_location where = std::source_location::current()) { return lock(n, 1, where); }
  // Records first to first + count - 1 held together, as lock() holds one.
  Lock lock(long first, long count, std::source_location where = std::source_location::current());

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

// A pass over records first..last of a record file a block of whole records
// at a time: each block read with one call into the same records, kept from
// block to block and never cleared first, and written back with one call
// where the pass changes it. A pass that holds its blocks takes each block's
// lock before reading it and lets it go when it moves on, so that a program
// writing a record of the block meanwhile waits, and loses nothing.
class RecordBlocks {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  enum class Hold { None, EachBlock };
  // How a block is held: as records (records()), or as the records' bytes
  // one after another in one buffer (bytes(); record i at i times the record
  // length), read straight into it and never cleared first.
  enum class Layout { Records, Bytes };

  RecordBlocks(RecordFile& file, long first, long last, Hold hold = Hold::None, std::size_t blockBytes = kBlockBytes,
               Layout layout = Layout::Records);
  // Lets the previous block go and reads the next one; false after the last.
  bool next(std::source_location where = std::source_location::current());
  // The record number of the block's first record.
  long first() const { return first_; }
  // The records of the block (Layout::Records).
  std::span<Record> records() { return {records_.data(), count_}; }
  // The bytes of the block (Layout::Bytes).
  std::span<std::uint8_t> bytes() { return {bytes_.get(), count_ * file_.recordLength()}; }
  // Writes the block back as it now stands.
  void write(std::source_location where = std::source_location::current());

 private:
  RecordFile& file_;
  long first_ = 0, next_, last_;
  Hold hold_;
  Layout layout_;
  std::vector<Record> records_;
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t perBlock_ = 0, count_ = 0;
  std::optional<RecordFile::Lock> held_;
};

}  // namespace klv
