/*
 * Reads, writes and locks fixed-length records, numbered from 1, at byte offsets worked out from
 * the record number. The ordinary calls do their checks and transfers inside hook_.attempt, which
 * may run the body again, so a body builds its working state afresh. A missing file may count as
 * open without a descriptor and then reads as zeros. The side-by-side readers stay out of the hook
 * and report how far they came, leaving the rest to the caller. The block walker at the end
 * combines locking, reading and writing over a range of records.
 */
#include "platform/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/fileio.h"

namespace klv {
using detail::fail;
using detail::openDataFile;
using detail::tooLarge;
using detail::writeFully;

namespace {

// Moves the buffers of iov past k bytes done, from buffer i on.
void advance(std::span<iovec> iov, std::size_t& i, std::size_t k) {
  // With buffers of 10 and 20 bytes and k = 15, i moves on by one and the second buffer keeps its
  // last 15 bytes.
  while (k > 0 && i < iov.size()) {
    if (k >= iov[i].iov_len) {
      k -= iov[i].iov_len;
      ++i;
    } else {
      iov[i].iov_base = static_cast<std::uint8_t*>(iov[i].iov_base) + k;
      iov[i].iov_len -= k;
      k = 0;
    }
  }
}

enum class Transfer { Read, Write };

// Buffers shorter than this on average go through one contiguous buffer: the
// kernel takes a list of many small buffers several times slower than their
// bytes in one piece.
constexpr std::size_t kSmallBuffer = 1024;
// Limits the extra memory and copying: a list with more bytes than this goes to the kernel as it
// is, however small its buffers.
constexpr std::size_t kBounceBytes = std::size_t{1} << 20;

// Declared ahead because the two functions call each other. The recursion ends after one step: the
// contiguous buffer is a list of one, which is not bounced again.
std::size_t transferVector(Transfer t, int fd, std::span<iovec> iov, off_t at, const std::string& name);

// The same through one contiguous buffer: written from the buffers gathered
// into it, or read into it and handed out to them.
std::size_t transferBounced(Transfer t, int fd, std::span<const iovec> iov, std::size_t total, off_t at,
                            const std::string& name) {
  // Every byte of it is written before it is read: it is not cleared first.
  const std::unique_ptr<std::uint8_t[]> bounce(new std::uint8_t[total]);
  // The gathering must come before the transfer, the handing out after it.
  if (t == Transfer::Write) {
    std::size_t k = 0;
    for (const iovec& v : iov) {
      std::memcpy(bounce.get() + k, v.iov_base, v.iov_len);
      k += v.iov_len;
    }
  }
  iovec whole{bounce.get(), total};
  const std::size_t done = transferVector(t, fd, std::span(&whole, 1), at, name);
  // After a short read just the bytes that arrived are handed out. With done = 1500 and buffers of
  // 1000, the second gets 500 and later ones stay untouched; the callers zero that rest.
  if (t == Transfer::Read) {
    std::size_t k = 0;
    for (const iovec& v : iov) {
      if (k >= done) break;
      const std::size_t n = std::min(v.iov_len, done - k);
      std::memcpy(v.iov_base, bounce.get() + k, n);
      k += n;
    }
  }
  return done;
}

// Reads into or writes from the buffers of iov at `at`, in as many system
// calls as it takes (iov moved on as they go); a read stops at the end of the
// file. The bytes done.
std::size_t transferVector(Transfer t, int fd, std::span<iovec> iov, off_t at, const std::string& name) {
  // For example, 100 buffers of 200 bytes hold 20,000 bytes, under 100 * 1024, and take the
  // contiguous way; 100 buffers of 2000 bytes do not. The choice stands before the fault point
  // below, so a bounced write passes that point once, in the inner call.
  if (iov.size() > 1) {
    std::size_t total = 0;
    for (const iovec& v : iov) total += v.iov_len;
    if (total <= kBounceBytes && total < kSmallBuffer * iov.size()) return transferBounced(t, fd, iov, total, at, name);
  }
  if (t == Transfer::Write) {
    std::size_t total = 0;
    for (const iovec& v : iov) total += v.iov_len;
    // Goes in as the full length and is used again just when Killed is thrown, as the number of
    // bytes still to be written.
    std::size_t part = total;
    try {
      faults::before(faults::Op::Write, name, &part);
    } catch (const faults::Killed&) {
      // The first part of the bytes reaches the file, as when a kill falls mid-write.
      std::vector<std::uint8_t> bytes;
      for (const iovec& v : iov) {
        const auto* b = static_cast<const std::uint8_t*>(v.iov_base);
        bytes.insert(bytes.end(), b, b + v.iov_len);
      }
      (void)!pwrite(fd, bytes.data(), part, at);
      throw;
    }
  }
  std::size_t done = 0, i = 0;
  while (i < iov.size()) {
    // One call takes at most IOV_MAX buffers; a longer list goes out over several rounds of the
    // loop.
    const int n = static_cast<int>(std::min<std::size_t>(iov.size() - i, IOV_MAX));
    // The position follows from the bytes done, not from the descriptor's own offset, so a short
    // transfer resumes at the right byte.
    const off_t from = at + static_cast<off_t>(done);
    ssize_t k = t == Transfer::Read ? preadv(fd, iov.data() + i, n, from) : pwritev(fd, iov.data() + i, n, from);
    if (k < 0) {
      // An interrupted call moved nothing, so the same call is made again.
      if (errno == EINTR) continue;
      fail(errno, name);
    }
    if (k == 0 && t == Transfer::Read) break;  // past the end
    done += static_cast<std::size_t>(k);
    // Without this step a short transfer would start again at the first buffer while the file
    // position had already moved on.
    advance(iov, i, static_cast<std::size_t>(k));
  }
  return done;
}

// Up to `want` bytes at `pos` into `to`, in as many calls as it takes; a
// read stops at the end of the file. The bytes read, or -1 (errno set).
ssize_t readUpTo(int fd, std::uint8_t* to, std::size_t want, off_t pos) {
  std::size_t got = 0;
  // Reports an error through the return value instead of throwing, which lets helper threads use
  // it. Bytes read before the error may already be in the buffer.
  while (got < want) {
    const ssize_t k = pread(fd, to + got, want - got, pos + static_cast<off_t>(got));
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) return -1;
    if (k == 0) break;  // past the end
    got += static_cast<std::size_t>(k);
  }
  return static_cast<ssize_t>(got);
}

// work(0) to work(runs - 1) side by side: run 0 on the calling thread, each
// other one on a thread of its own, or on the calling thread after run 0
// when no more threads are to be had. Returns once every run is done.
template <class Work>
void sideBySide(std::size_t runs, Work&& work) {
  std::vector<std::thread> helpers;
  // Declared after helpers and so destroyed before it: the threads are joined even when work
  // throws on the calling thread. Destroying a thread that is still joinable would end the
  // program.
  struct Join {
    std::vector<std::thread>& threads;
    ~Join() {
      for (std::thread& t : threads) t.join();
    }
  } join{helpers};
  // Run 0 counts as started. If 4 runs are wanted and the third new thread cannot be had, started
  // stays at 3 and the last loop does run 3 here.
  std::size_t started = 1;
  for (; started < runs; ++started) {
    try {
      // The thread gets its own copy of work, so work must hold its shared state by reference. An
      // exception leaving work on a helper thread would end the program.
      helpers.emplace_back(work, started);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (runs > 0) work(std::size_t{0});
  for (std::size_t r = started; r < runs; ++r) work(r);
}

}  // namespace

// Notes the parameters; the descriptor comes with open(). The record length must be above 0, since
// record counts and block sizes are found by dividing by it.
RecordFile::RecordFile(ErrorHook& hook, std::string dosName, fs::path path, std::size_t recordLength,
                       RecordAccess access, OpenOptions options)
    : hook_(hook),
      dosName_(std::move(dosName)),
      path_(std::move(path)),
      length_(recordLength),
      access_(access),
      options_(options) {}

RecordFile::~RecordFile() { close(); }

void RecordFile::open() {
  // Opening does not go through the hook, unlike the transfers. This mode creates a missing file,
  // so it needs no absent state.
  if (access_ == RecordAccess::ReadWrite) {
    fd_ = openDataFile(path_, O_RDWR | O_CREAT, options_, dosName_);
    return;
  }
  if (access_ == RecordAccess::ReadOnlyMissingEmpty) {
    struct stat st {};
    // lstat looks at the name itself: a link that points nowhere is not taken as a missing file
    // but goes on to openDataFile.
    if (::lstat(path_.c_str(), &st) != 0 && errno == ENOENT) {
      // From here on the reads skip the system calls and give zeros, while calls that need a
      // descriptor test fd_ and fail.
      absent_ = true;
      return;
    }
  }
  fd_ = openDataFile(path_, O_RDONLY, options_, dosName_);
}

Record RecordFile::read(long n, std::source_location where) {
  Record r(length_);
  hook_.attempt(
      [&] {
        // The checks stand inside the attempt so that their errors reach the handler in the same
        // way as a failing read.
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (n < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        ssize_t got = 0;
        if (!absent_) {
          // Record 3 of a file with 128-byte records starts at byte 2 * 128 = 256. The factors are
          // widened to off_t before they are multiplied.
          got = readUpTo(fd_, r.data(), length_, static_cast<off_t>(n - 1) * static_cast<off_t>(length_));
          if (got < 0) fail(errno, dosName_);
        }
        // Only what was not read is zeroed (a retry may follow a part read).
        std::fill(r.data() + got, r.data() + length_, 0);
      },
      where);
  return r;
}

void RecordFile::write(long n, const Record& r, std::source_location where) {
  hook_.attempt(
      [&] {
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (access_ != RecordAccess::ReadWrite) throw DosError(dos::BadFileMode, dosName_ + ": opened for reading");
        if (n < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        // A longer record would run into the next one and a shorter one would be read past its
        // end, so the size must match exactly.
        if (r.size() != length_) throw DosError(dos::IllegalFunctionCall, dosName_ + ": record length mismatch");
        writeFully(fd_, r.data(), length_, static_cast<off_t>(n - 1) * static_cast<off_t>(length_), dosName_);
      },
      where);
}

void RecordFile::setMode(unsigned mode, std::source_location where) {
  hook_.attempt(
      [&] {
        // Tests fd_ and not isOpen(): an absent file passes as open for reading but has no
        // descriptor to change.
        if (fd_ < 0) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) fail(errno, dosName_);
      },
      where);
}

void RecordFile::readBlock(long first, std::span<Record> records, std::source_location where) {
  // Records that already have the right length keep their buffers, so a block used again needs no
  // new memory.
  for (Record& r : records)
    if (r.size() != length_) r = Record(length_);
  hook_.attempt(
      [&] {
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (first < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        std::size_t got = 0;
        if (!absent_) {
          // Built anew in each attempt, because transferVector moves the entries on as it goes and
          // a retry must start from the first record.
          std::vector<iovec> iov(records.size());
          for (std::size_t i = 0; i < records.size(); ++i) iov[i] = {records[i].data(), length_};
          got = transferVector(Transfer::Read, fd_, iov,
                               static_cast<off_t>(first - 1) * static_cast<off_t>(length_), dosName_);
        }
        // What the file did not hold reads as zeros.
        for (std::size_t i = got / length_; i < records.size(); ++i) {
          // With 100-byte records and got = 250, records 0 and 1 are complete, record 2 is zeroed
          // from byte 50, and the later ones are zeroed from byte 0.
          const std::size_t from = i == got / length_ ? got % length_ : 0;
          std::fill(records[i].data() + from, records[i].data() + length_, 0);
        }
      },
      where);
}

void RecordFile::writeBlock(long first, std::span<const Record> records, std::source_location where) {
  hook_.attempt(
      [&] {
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (access_ != RecordAccess::ReadWrite) throw DosError(dos::BadFileMode, dosName_ + ": opened for reading");
        if (first < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        std::vector<iovec> iov(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
          // The whole list is checked before the transfer starts, so a mismatch in a late record
          // leaves the file unchanged.
          if (records[i].size() != length_)
            throw DosError(dos::IllegalFunctionCall, dosName_ + ": record length mismatch");
          // An iovec has no const form; a write just reads through this pointer.
          iov[i] = {const_cast<std::uint8_t*>(records[i].data()), length_};
        }
        transferVector(Transfer::Write, fd_, iov,
                       static_cast<off_t>(first - 1) * static_cast<off_t>(length_), dosName_);
      },
      where);
}

void RecordFile::readRecords(long first, std::span<std::uint8_t> out, std::source_location where) {
  hook_.attempt(
      [&] {
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (first < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        std::size_t got = 0;
        iovec whole{out.data(), out.size()};
        if (!absent_)
          got = transferVector(Transfer::Read, fd_, std::span(&whole, 1),
                               static_cast<off_t>(first - 1) * static_cast<off_t>(length_), dosName_);
        // Covers a short read and an absent file alike: with got = 0 the whole of out becomes
        // zeros. The size of out need not be a multiple of the record length.
        std::fill(out.data() + got, out.data() + out.size(), 0);
      },
      where);
}

void RecordFile::writeRecords(long first, std::span<const std::uint8_t> bytes, std::source_location where) {
  hook_.attempt(
      [&] {
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (access_ != RecordAccess::ReadWrite) throw DosError(dos::BadFileMode, dosName_ + ": opened for reading");
        if (first < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        // With 128-byte records, 256 bytes pass as two records and 300 are refused, so no record
        // is left half replaced.
        if (bytes.size() % length_ != 0)
          throw DosError(dos::IllegalFunctionCall, dosName_ + ": record length mismatch");
        if (bytes.empty()) return;  // no records: nothing to write
        iovec whole{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
        transferVector(Transfer::Write, fd_, std::span(&whole, 1),
                       static_cast<off_t>(first - 1) * static_cast<off_t>(length_), dosName_);
      },
      where);
}

void RecordFile::readLeading(long n, std::span<std::uint8_t> out, std::source_location where) {
  // Keeps the read within record n. For a 200-byte out and 128-byte records, 128 bytes are read
  // and the other 72 are zeroed.
  const std::size_t want = std::min(out.size(), length_);
  hook_.attempt(
      [&] {
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (n < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        std::size_t got = 0;
        iovec leading{out.data(), want};
        if (!absent_)
          got = transferVector(Transfer::Read, fd_, std::span(&leading, 1),
                               static_cast<off_t>(n - 1) * static_cast<off_t>(length_), dosName_);
        std::fill(out.data() + got, out.data() + out.size(), 0);
      },
      where);
}

long RecordFile::readLeadings(long first, std::size_t lead, std::span<std::uint8_t> out) {
  // Neither throws nor calls the handler: the result is the number of entries filled from the
  // start of out. A result below the number asked for tells the caller where to go on, and
  // unusable arguments give 0.
  if (lead == 0 || first < 1 || !isOpen()) return 0;
  // Bytes of out beyond the last whole entry are not counted and stay as they were.
  const long count = static_cast<long>(out.size() / lead);
  const std::size_t want = std::min(lead, length_);
  if (absent_) {
    std::fill(out.begin(), out.begin() + count * static_cast<long>(lead), 0);
    return count;
  }
  // The first record of the run whose read failed (count: none).
  std::atomic<long> failed{count};
  // Takes the entries from `from` up to but not including `to`, counted from 0; entry i belongs to
  // record first + i.
  auto readRun = [&](long from, long to) {
    // Entries behind a failed one are of no use, so a run stops there, while runs before it go on
    // to fill theirs. A stale value costs a few more reads and nothing else, so relaxed order is
    // enough.
    for (long i = from; i < to && i < failed.load(std::memory_order_relaxed); ++i) {
      std::uint8_t* at = out.data() + static_cast<std::size_t>(i) * lead;
      const ssize_t got = readUpTo(fd_, at, want, static_cast<off_t>(first + i - 1) * static_cast<off_t>(length_));
      if (got < 0) {
        long seen = failed.load();
        // Lowers failed to the smallest index seen. If two threads fail at 700 and 300, 300 stays
        // whichever comes first; a lost exchange reloads seen and the comparison is made again.
        while (i < seen && !failed.compare_exchange_weak(seen, i)) {
        }
        return;
      }
      // Zeros what the file did not hold, and also the tail of an entry that is longer than a
      // record.
      std::fill(at + got, at + lead, 0);
    }
  };
  // Threads pay for themselves from a few thousand reads on; each takes an
  // equal run, the calling thread the first.
  constexpr long kReadsPerThread = 2048;
  constexpr unsigned kMostThreads = 8;
  // hardware_concurrency may give 0 when the number is not known; the upper limit of the clamp
  // below must not fall under 1.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto threads =
      static_cast<long>(std::clamp<long>(count / kReadsPerThread, 1, std::min(kMostThreads, cores)));
  // Rounded up so that no entry is left over. For 10,001 entries on 4 threads a run is 2501, and
  // the last one, from 7503 on, has 2498.
  const long run = (count + threads - 1) / threads;
  sideBySide(static_cast<std::size_t>(threads), [&](std::size_t t) {
    const long from = static_cast<long>(t) * run;
    readRun(from, std::min(count, from + run));
  });
  // Final by now, since sideBySide returns after its threads are joined.
  return failed.load();
}

std::vector<RecordFile::PassRun> RecordFile::sideBySideRuns(long first, long last, std::uint64_t bytesPerRun) const {
  first = std::max(first, 1L);
  // An empty range gives 0 here and an empty list of runs below.
  const long count = last >= first ? last - first + 1 : 0;
  // A run pays for its thread from a few MiB on (and the cores are counted
  // only when there is more than one).
  constexpr std::uint64_t kMostRuns = 4;
  // 1000 records of 4096 bytes at 1 MiB a run give 3 runs, if there are as many cores. A
  // bytesPerRun of 0 is taken as 1 to keep the division valid.
  std::uint64_t runs = std::clamp<std::uint64_t>(
      static_cast<std::uint64_t>(count) * length_ / std::max<std::uint64_t>(bytesPerRun, 1), 1, kMostRuns);
  if (runs > 1) runs = std::min<std::uint64_t>(runs, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<PassRun> out;
  const long per = (count + static_cast<long>(runs) - 1) / static_cast<long>(runs);
  // The end is exclusive: 1000 records in 3 runs become 1 to 335, 335 to 669 and 669 to 1001. The
  // third value, where the run stopped, starts at the run's first record: nothing done yet.
  for (long from = first; count > 0 && from <= last; from += per) out.push_back({from, std::min(last + 1, from + per), from});
  return out;
}

void RecordFile::passSideBySide(std::vector<PassRun>& runs, std::size_t blockBytes, const RunVisit& visit) {
  if (runs.empty()) return;
  // A block holds at least one record, even when blockBytes is smaller than that.
  const long perBlock = std::max<long>(1, static_cast<long>(blockBytes / length_));
  auto pass = [&](std::size_t r) {
    PassRun& run = runs[r];
    // The next record still to be done. On return the caller compares it with the run's end to see
    // what is left.
    run.stopped = run.first;
    if (fd_ < 0 && !absent_) return;  // not open: all of it through the error handler
    // A run shorter than a block gets a buffer of its own size; the lower limit of 1 keeps the
    // size positive for an empty run.
    const auto most = static_cast<std::size_t>(std::min(perBlock, std::max(run.end - run.first, 1L)));
    const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[most * length_]);
    for (long at = run.first; at < run.end;) {
      const long n = std::min(perBlock, run.end - at);
      const std::size_t want = static_cast<std::size_t>(n) * length_;
      ssize_t got = 0;
      if (!absent_) got = readUpTo(fd_, block.get(), want, static_cast<off_t>(at - 1) * static_cast<off_t>(length_));
      if (got < 0) return;  // taken on from `at` through the error handler
      std::fill(block.get() + got, block.get() + want, 0);
      // visit is called from several threads at once, with r to tell the runs apart, and the span
      // holds just until it returns. It answers how many records it took; the clamp keeps a stray
      // answer inside the block.
      const long taken = std::clamp(visit(r, at, std::span<const std::uint8_t>(block.get(), want)), 0L, n);
      run.stopped = at + taken;
      // Taking fewer records than offered ends this run; the other runs go on.
      if (taken < n) return;
      at += n;
    }
  };
  sideBySide(runs.size(), pass);
}

void RecordFile::sync(std::source_location where) {
  hook_.attempt(
      [&] {
        // An absent file has nothing to flush and is refused like a closed one.
        if (fd_ < 0) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        detail::syncFile(fd_, dosName_);
      },
      where);
}

// An incomplete record at the end is not counted: 1000 bytes of 128-byte records make 7.
long RecordFile::recordCount() const { return static_cast<long>(fileSize() / length_); }

std::uint64_t RecordFile::fileSize() const {
  struct stat st {};
  // An absent or closed file and a failed fstat all give 0, with no error raised.
  if (fd_ < 0 || fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  // The reset lets close() be called again, as the destructor does. It also tells a Lock that is
  // still alive that there is nothing to release.
  fd_ = -1;
  absent_ = false;
}

RecordFile::Lock RecordFile::lock(long first, long count, std::source_location where) {
  hook_.attempt(
      [&] {
        if (fd_ < 0) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (access_ != RecordAccess::ReadWrite) throw DosError(dos::BadFileMode, dosName_ + ": opened for reading");
        if (first < 1 || count < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        // Cleared because a lock of the open file description needs l_pid to be 0.
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(first - 1) * static_cast<off_t>(length_);
        fl.l_len = static_cast<off_t>(count) * static_cast<off_t>(length_);
        // The lock belongs to the open file description, not to the process: a second opening of
        // the file conflicts with it, threads sharing this descriptor do not. The call does not
        // wait for a holder but fails at once.
        if (fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
          if (errno == EAGAIN || errno == EACCES) {
            usleep(20000);  // another program holds it: error 70, retried by the handler
            throw DosError(dos::PermissionDenied, dosName_ + ": record held by another program");
          }
          fail(errno, dosName_);
        }
      },
      where);
  // The Lock keeps a pointer to this object, which must therefore outlive it.
  return Lock(this, first, count);
}

RecordFile::Lock::~Lock() {
  if (!file_ || file_->fd_ < 0) return;
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  // Releases the same byte range that was locked. Such locks are not counted, so ranges held at
  // the same time through one RecordFile should not overlap: ending one Lock would free the shared
  // part of the other.
  fl.l_start = static_cast<off_t>(n_ - 1) * static_cast<off_t>(file_->length_);
  fl.l_len = static_cast<off_t>(count_) * static_cast<off_t>(file_->length_);
  fcntl(file_->fd_, F_OFD_SETLK, &fl);
}

std::vector<std::uint8_t> RecordFile::readAll() {
  std::vector<std::uint8_t> out;
  hook_.attempt([&] {
    if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
    // Whole records are read and an incomplete one at the end is left out. An absent file gives 0
    // bytes, so the loop below makes no call.
    const std::uint64_t whole = static_cast<std::uint64_t>(recordCount()) * length_;
    // The limit is tested before the memory is taken.
    if (whole > kWholeFileReadLimit) tooLarge(dosName_);
    // Sized and zeroed again in each attempt, so nothing from a failed one remains.
    out.assign(static_cast<std::size_t>(whole), 0);
    std::size_t got = 0;
    while (got < out.size()) {
      ssize_t k = pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(got));
      if (k < 0) {
        if (errno == EINTR) continue;
        fail(errno, dosName_);
      }
      if (k == 0) break;  // shortened meanwhile: the rest reads as zeros
      got += static_cast<std::size_t>(k);
    }
  });
  return out;
}

void RecordFile::writeAll(const std::vector<std::uint8_t>& bytes) {
  hook_.attempt([&] {
    if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
    if (access_ != RecordAccess::ReadWrite) throw DosError(dos::BadFileMode, dosName_ + ": opened for reading");
    // Unlike writeRecords, this accepts a length that is not a multiple of the record length.
    writeFully(fd_, bytes.data(), bytes.size(), 0, dosName_);
  });
}

RecordBlocks::RecordBlocks(RecordFile& file, long first, long last, Hold hold, std::size_t blockBytes, Layout layout)
    : file_(file), next_(std::max(first, 1L)), last_(last), hold_(hold), layout_(layout) {
  // Records: at most as many as one vectored call takes.
  const std::size_t most = layout == Layout::Records ? IOV_MAX : SIZE_MAX;
  // 65,536 bytes of 100-byte records make 655 a block. A record longer than blockBytes still makes
  // a block of one.
  const std::size_t perBlock = std::clamp<std::size_t>(blockBytes / file.recordLength(), 1, most);
  const long records = last_ >= next_ ? last_ - next_ + 1 : 0;
  // No more room than the range needs; for an empty range it is 0, no buffer is made and next()
  // returns false at once.
  perBlock_ = std::min(perBlock, static_cast<std::size_t>(records));
  if (layout == Layout::Records)
    records_.resize(perBlock_);
  else if (perBlock_ > 0)
    bytes_.reset(new std::uint8_t[perBlock_ * file.recordLength()]);
}

bool RecordBlocks::next(std::source_location where) {
  // Gives up the previous block's lock before the next is taken, so changes to a block must be
  // written before next() is called, including the call that ends the walk.
  held_.reset();
  if (next_ > last_ || perBlock_ == 0) {
    count_ = 0;
    return false;
  }
  first_ = next_;
  // The last block may be short: records 1 to 25 in blocks of 10 come as 1-10, 11-20 and 21-25.
  count_ = static_cast<std::size_t>(std::min<long>(static_cast<long>(perBlock_), last_ - first_ + 1));
  // Moved on before the lock and the read: if either throws, a further call goes on with the
  // following block.
  next_ = first_ + static_cast<long>(count_);
  // Locked before it is read, so that another program that takes these locks cannot change the
  // records between this read and write().
  if (hold_ == Hold::EachBlock) held_.emplace(file_.lock(first_, static_cast<long>(count_), where));
  if (layout_ == Layout::Records)
    file_.readBlock(first_, records(), where);
  else
    file_.readRecords(first_, bytes(), where);
  return true;
}

void RecordBlocks::write(std::source_location where) {
  // Puts the current block back where it was read, so next() must have returned true before. Under
  // Hold::EachBlock its lock is still held here.
  if (layout_ == Layout::Records)
    file_.writeBlock(first_, records(), where);
  else
    file_.writeRecords(first_, bytes(), where);
}

}  // namespace klv
