#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace klv {
namespace {

[[noreturn]] void fail(int err, const std::string& what) {
  throw DosError(dosErrorFromErrno(err), what + ": " + std::strerror(err));
}

// Opens a data file: a regular file only (a device, FIFO or directory in its
// place is refused before a byte is read), never a controlling terminal, and
// no wait on a FIFO.
int openDataFile(const fs::path& path, int flags, const OpenOptions& options, const std::string& name) {
  flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (options.noFollow) flags |= O_NOFOLLOW;
  int fd = ::open(path.c_str(), flags, static_cast<mode_t>(options.createMode));
  if (fd < 0) fail(errno, name);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    fail(err, name);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw DosError(dos::PathFileAccess, name + ": not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

[[noreturn]] void tooLarge(const std::string& name) {
  throw DosError(dos::OutOfMemory, name + ": too large to read whole");
}

void writeFully(int fd, const std::uint8_t* p, std::size_t n, off_t at, const std::string& name) {
  while (n > 0) {
    ssize_t w = pwrite(fd, p, n, at);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail(errno, name);
    }
    p += w;
    n -= static_cast<std::size_t>(w);
    at += w;
  }
}

// Moves the buffers of iov past k bytes done, from buffer i on.
void advance(std::vector<iovec>& iov, std::size_t& i, std::size_t k) {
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

// Reads into or writes from the buffers of iov at `at`, in as many system
// calls as it takes; a read stops at the end of the file. The bytes done.
std::size_t transferVector(Transfer t, int fd, std::vector<iovec> iov, off_t at, const std::string& name) {
  std::size_t done = 0, i = 0;
  while (i < iov.size()) {
    const int n = static_cast<int>(std::min<std::size_t>(iov.size() - i, IOV_MAX));
    const off_t from = at + static_cast<off_t>(done);
    ssize_t k = t == Transfer::Read ? preadv(fd, iov.data() + i, n, from) : pwritev(fd, iov.data() + i, n, from);
    if (k < 0) {
      if (errno == EINTR) continue;
      fail(errno, name);
    }
    if (k == 0 && t == Transfer::Read) break;  // past the end
    done += static_cast<std::size_t>(k);
    advance(iov, i, static_cast<std::size_t>(k));
  }
  return done;
}

}  // namespace

// ---- RecordFile ----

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
  if (access_ == RecordAccess::ReadWrite) {
    fd_ = openDataFile(path_, O_RDWR | O_CREAT, options_, dosName_);
    return;
  }
  if (access_ == RecordAccess::ReadOnlyMissingEmpty) {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0 && errno == ENOENT) {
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
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (n < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        std::size_t got = 0;
        if (!absent_) {
          off_t at = static_cast<off_t>(n - 1) * static_cast<off_t>(length_);
          while (got < length_) {
            ssize_t k = pread(fd_, r.data() + got, length_ - got, at + static_cast<off_t>(got));
            if (k < 0) {
              if (errno == EINTR) continue;
              fail(errno, dosName_);
            }
            if (k == 0) break;  // past the end
            got += static_cast<std::size_t>(k);
          }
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
        if (r.size() != length_) throw DosError(dos::IllegalFunctionCall, dosName_ + ": record length mismatch");
        writeFully(fd_, r.data(), length_, static_cast<off_t>(n - 1) * static_cast<off_t>(length_), dosName_);
      },
      where);
}

void RecordFile::readBlock(long first, std::span<Record> records, std::source_location where) {
  for (Record& r : records)
    if (r.size() != length_) r = Record(length_);
  hook_.attempt(
      [&] {
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (first < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        std::size_t got = 0;
        if (!absent_) {
          std::vector<iovec> iov(records.size());
          for (std::size_t i = 0; i < records.size(); ++i) iov[i] = {records[i].data(), length_};
          got = transferVector(Transfer::Read, fd_, std::move(iov),
                               static_cast<off_t>(first - 1) * static_cast<off_t>(length_), dosName_);
        }
        // What the file did not hold reads as zeros.
        for (std::size_t i = got / length_; i < records.size(); ++i) {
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
          if (records[i].size() != length_)
            throw DosError(dos::IllegalFunctionCall, dosName_ + ": record length mismatch");
          iov[i] = {const_cast<std::uint8_t*>(records[i].data()), length_};
        }
        transferVector(Transfer::Write, fd_, std::move(iov),
                       static_cast<off_t>(first - 1) * static_cast<off_t>(length_), dosName_);
      },
      where);
}

void RecordFile::readLeading(long n, std::span<std::uint8_t> out, std::source_location where) {
  const std::size_t want = std::min(out.size(), length_);
  hook_.attempt(
      [&] {
        if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (n < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        std::size_t got = 0;
        if (!absent_)
          got = transferVector(Transfer::Read, fd_, {iovec{out.data(), want}},
                               static_cast<off_t>(n - 1) * static_cast<off_t>(length_), dosName_);
        std::fill(out.data() + got, out.data() + out.size(), 0);
      },
      where);
}

long RecordFile::recordCount() const { return static_cast<long>(fileSize() / length_); }

std::uint64_t RecordFile::fileSize() const {
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  absent_ = false;
}

RecordFile::Lock RecordFile::lock(long n, std::source_location where) {
  hook_.attempt(
      [&] {
        if (fd_ < 0) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        if (access_ != RecordAccess::ReadWrite) throw DosError(dos::BadFileMode, dosName_ + ": opened for reading");
        if (n < 1) throw DosError(dos::BadRecordNumber, dosName_ + ": bad record number");
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(n - 1) * static_cast<off_t>(length_);
        fl.l_len = static_cast<off_t>(length_);
        if (fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
          if (errno == EAGAIN || errno == EACCES) {
            usleep(20000);  // another program holds it: error 70, retried by the handler
            throw DosError(dos::PermissionDenied, dosName_ + ": record held by another program");
          }
          fail(errno, dosName_);
        }
      },
      where);
  return Lock(this, n);
}

RecordFile::Lock::~Lock() {
  if (!file_ || file_->fd_ < 0) return;
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(n_ - 1) * static_cast<off_t>(file_->length_);
  fl.l_len = static_cast<off_t>(file_->length_);
  fcntl(file_->fd_, F_OFD_SETLK, &fl);
}

std::vector<std::uint8_t> RecordFile::readAll() {
  std::vector<std::uint8_t> out;
  hook_.attempt([&] {
    if (!isOpen()) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
    const std::uint64_t whole = static_cast<std::uint64_t>(recordCount()) * length_;
    if (whole > kWholeFileReadLimit) tooLarge(dosName_);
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
    writeFully(fd_, bytes.data(), bytes.size(), 0, dosName_);
  });
}

// ---- TextInput ----

TextBuffer TextBuffer::withRoom(std::size_t capacity) {
  TextBuffer b;
  b.bytes.reset(new char[capacity + 1 + kTextPadding]);
  return b;
}

void TextBuffer::finish(std::size_t length) {
  size = length;
  std::memset(bytes.get() + length, 0, 1 + kTextPadding);
}

namespace {
TextBuffer copyText(std::string_view text) {
  TextBuffer b = TextBuffer::withRoom(text.size());
  if (!text.empty()) std::memcpy(b.bytes.get(), text.data(), text.size());
  b.finish(text.size());
  return b;
}
}  // namespace

TextInput::TextInput(std::string dosName, fs::path path, std::string_view content)
    : TextInput(std::move(dosName), std::move(path), copyText(content)) {}

TextInput::TextInput(std::string dosName, fs::path path, TextBuffer content)
    : dosName_(std::move(dosName)),
      path_(std::move(path)),
      content_(content.bytes ? std::move(content) : copyText({})),
      text_(content_.bytes.get()),
      size_(content_.size) {}

bool TextInput::eof() const {
  // A trailing Ctrl-Z (end-of-file mark of DOS text files) counts as the end.
  return !open_ || pos_ >= size_ || (text_[pos_] == 26 && pos_ + 1 >= size_);
}

bool TextInput::readLine(std::string& line) {
  line.clear();
  if (eof()) return false;
  std::size_t end = pos_;
  while (end < size_ && text_[end] != '\n' && text_[end] != '\r') ++end;
  line.assign(text_ + pos_, end - pos_);
  pos_ = end;
  if (pos_ < size_ && text_[pos_++] == '\r' && pos_ < size_ && text_[pos_] == '\n') ++pos_;
  return true;
}

namespace {
// Sixteen bytes of the text at once; the first lane of a comparison is its
// lowest byte.
using Bytes = signed char __attribute__((vector_size(16)));
using Words = std::uint64_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little);
constexpr Bytes kLanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

Bytes load16(const char* at) {
  Bytes v;
  std::memcpy(&v, at, 16);
  return v;
}

// The first lane set in a comparison's result; 16 when none is.
std::size_t firstLane(Bytes hit) {
  const Words w = reinterpret_cast<Words>(hit);
  if (w[0] != 0) return static_cast<std::size_t>(__builtin_ctzll(w[0]) / 8);
  if (w[1] != 0) return 8 + static_cast<std::size_t>(__builtin_ctzll(w[1]) / 8);
  return 16;
}

// A blank, a tab or a line end: what comes before an item.
bool isSpaceOrLineEnd(char ch) {
  constexpr std::uint64_t kSet = 1ULL << ' ' | 1ULL << '\t' | 1ULL << '\r' | 1ULL << '\n';
  const auto u = static_cast<unsigned char>(ch);
  return u <= ' ' && (kSet >> u & 1) != 0;
}

// From pos on (at most size), the first byte that ends the item: `end`, a CR
// or an LF, else the end of the text. Loads stay within the text's padding.
[[gnu::always_inline]] inline std::size_t itemEnd(const char* c, std::size_t size, std::size_t pos, char end) {
  for (;;) {
    const Bytes v = load16(c + pos);
    const std::size_t lane = firstLane((v == end) | (v == '\r') | (v == '\n'));
    if (lane < 16) return std::min(pos + lane, size);
    pos += 16;
    if (pos >= size) return size;
  }
}
}  // namespace

[[gnu::always_inline]] inline bool TextInput::nextItem(std::size_t& begin, std::size_t& end, bool& quoted) {
  if (eof()) return false;
  const std::size_t size = size_;
  const char* c = text_;
  std::size_t p = pos_;
  while (p < size && isSpaceOrLineEnd(c[p])) ++p;
  if (p >= size) {
    pos_ = p;
    return false;
  }
  quoted = c[p] == '"';
  if (quoted) {
    begin = ++p;
    end = p = itemEnd(c, size, p, '"');
    if (p < size && c[p] == '"') ++p;
    while (p < size && c[p] == ' ') ++p;
  } else {
    begin = p;
    end = p = itemEnd(c, size, p, ',');
  }
  // After an item: its comma, or the line end that ends it.
  if (p < size && c[p] == ',') {
    ++p;
  } else {
    if (p < size && c[p] == '\r') ++p;
    if (p < size && c[p] == '\n') ++p;
  }
  pos_ = p;
  return true;
}

bool TextInput::readItem(std::string_view& item) { return readItems(&item, 1) == 1; }

int TextInput::readItems(std::string_view* items, int n) {
  for (int k = 0; k < n; ++k) {
    std::size_t begin = 0, end = 0;
    bool quoted = false;
    if (!nextItem(begin, end, quoted)) {
      items[k] = {};
      return k;
    }
    // A quoted item keeps its blanks; an unquoted one loses the trailing ones.
    if (!quoted)
      while (end > begin && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
    items[k] = std::string_view(text_ + begin, end - begin);
  }
  return n;
}

bool TextInput::readItem(std::string& item) {
  std::string_view view;
  const bool read = readItem(view);
  item.assign(view);
  return read;
}

namespace {
// Over [from, to): the number of commas, and whether a quote or a carriage
// return is among the bytes; 32 bytes at a time (with the wider vector unit
// where the processor has one), the last vector masked to the bytes before
// `to` (the text's padding allows the load).
struct LineScan {
  std::size_t commas = 0;
  bool special = false;
};
using Bytes32 = signed char __attribute__((vector_size(32)));
using Words32 = std::uint64_t __attribute__((vector_size(32)));
constexpr Bytes32 kLanes32 = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
static_assert(TextBuffer::kTextPadding >= 32);

__attribute__((target_clones("avx2", "default"))) LineScan scanLine(const char* from, const char* to) {
  // The sum of the lanes of a count, each at most 31: eight lanes add up
  // within one byte.
  auto laneSum = [](Bytes32 counts) {
    const Words32 w = reinterpret_cast<Words32>(counts);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    return static_cast<std::size_t>(((w[0] * kOnes) >> 56) + ((w[1] * kOnes) >> 56) + ((w[2] * kOnes) >> 56) +
                                    ((w[3] * kOnes) >> 56));
  };
  LineScan r;
  const std::size_t length = static_cast<std::size_t>(to - from);
  if (length == 0) return r;
  Bytes32 special{};
  // The whole vectors before the last one, in blocks of 31.
  for (std::size_t whole = (length - 1) / 32; whole > 0;) {
    const std::size_t block = std::min<std::size_t>(whole, 31);
    Bytes32 commas{};
    for (std::size_t k = 0; k < block; ++k, from += 32) {
      Bytes32 v;
      std::memcpy(&v, from, 32);
      commas -= v == ',';
      special |= (v == '"') | (v == '\r');
    }
    r.commas += laneSum(commas);
    whole -= block;
  }
  Bytes32 v;
  std::memcpy(&v, from, 32);
  v &= kLanes32 < static_cast<signed char>(to - from);
  special |= (v == '"') | (v == '\r');
  r.commas += laneSum(-(v == ','));
  const Words32 marks = reinterpret_cast<Words32>(special);
  r.special = (marks[0] | marks[1] | marks[2] | marks[3]) != 0;
  return r;
}
}  // namespace

bool TextInput::skipRestOfLine(int n) {
  const char* c = text_;
  const char* from = c + pos_;
  const char* nl = static_cast<const char*>(std::memchr(from, '\n', size_ - pos_));
  const char* eol = nl ? nl : c + size_;
  if (eol > from && eol[-1] == '\r') --eol;
  // No quote and no other line end among them, and no Ctrl-Z that ends the
  // file in them (elsewhere it is a character like another).
  const LineScan scan = scanLine(from, eol);
  if (scan.special || scan.commas != static_cast<std::size_t>(n - 1)) return false;
  if (!nl && eol == c + size_ && eol > from && eol[-1] == 26) return false;
  // The last item must hold more than blanks, or it would be taken from the
  // next line.
  const char* last = eol;
  while (last > from && (last[-1] == ' ' || last[-1] == '\t')) --last;
  if (last == from || last[-1] == ',') return false;
  pos_ = nl ? static_cast<std::size_t>(nl - c) + 1 : size_;
  return true;
}

int TextInput::skipItems(int n) {
  // Several items are most often the rest of the line.
  if (n > 1 && !eof() && skipRestOfLine(n)) return n;
  int skipped = 0;
  std::size_t begin = 0, end = 0;
  bool quoted = false;
  while (skipped < n && nextItem(begin, end, quoted)) ++skipped;
  return skipped;
}

// ---- TextOutput ----

TextOutput::TextOutput(ErrorHook& hook, std::string dosName, fs::path path, bool append, bool atomic,
                       OpenOptions options)
    : hook_(hook), dosName_(std::move(dosName)), path_(std::move(path)), atomic_(atomic && !append) {
  if (atomic_) {
    // A fresh temporary beside the target: never one another output is writing.
    std::random_device rd;
    for (int tries = 0; fd_ < 0; ++tries) {
      tempPath_ = path_;
      tempPath_ += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(rd() % 1000000);
      fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd_ < 0 && (errno != EEXIST || tries >= 100)) fail(errno, dosName_);
    }
    return;
  }
  fd_ = openDataFile(path_, O_WRONLY | O_CREAT | (append ? O_APPEND : 0), options, dosName_);
  // Emptied only once it is known to be a regular file.
  if (!append && ::ftruncate(fd_, 0) != 0) {
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    fail(err, dosName_);
  }
}

TextOutput::~TextOutput() { abandon(); }

void TextOutput::write(std::string_view text, std::source_location where) {
  hook_.attempt(
      [&] {
        if (fd_ < 0) throw DosError(dos::BadFileNumber, dosName_ + ": file not open");
        const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
        std::size_t n = text.size();
        while (n > 0) {
          ssize_t w = ::write(fd_, p, n);
          if (w < 0) {
            if (errno == EINTR) continue;
            fail(errno, dosName_);
          }
          p += w;
          n -= static_cast<std::size_t>(w);
        }
      },
      where);
}

void TextOutput::writeLine(std::string_view text, std::source_location where) {
  std::string line(text);
  line += "\r\n";
  write(line, where);
}

void TextOutput::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (!atomic_) {
    ::close(fd);
    return;
  }
  // The new file takes the old one's place whole; when it cannot (the handler
  // gives up), the old file stays whole and the temporary goes.
  int lost = 0;  // the temporary's bytes could not be kept: it never replaces the file
  bool ok = hook_.attempt([&] {
    if (lost) fail(lost, dosName_);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) lost = errno;
    fd = -1;
    if (lost) fail(lost, dosName_);
    // An old regular file and the new one swap places, and the old one goes
    // after: a plain rename over it would make the file system write the new
    // one out at once, as a sync does, which costs more than a small report's
    // whole run. Anything else under the name meets the plain rename.
    struct stat old {};
    if (::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
      ::unlink(tempPath_.c_str());
      return;
    }
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) fail(errno, dosName_);
  });
  if (fd >= 0) ::close(fd);
  if (!ok) {
    std::error_code ec;
    fs::remove(tempPath_, ec);
  }
}

void TextOutput::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (atomic_) {
    std::error_code ec;
    fs::remove(tempPath_, ec);
  }
}

// ---- Files ----

Files::~Files() { abandonAll(); }

void Files::track(const std::shared_ptr<OpenFile>& f) {
  std::erase_if(open_, [](const auto& w) { return w.expired(); });
  open_.push_back(f);
}

OpenOptions Files::optionsFor(std::string_view dosName) const { return OpenOptions{.noFollow = onDriveC(dosName)}; }

std::shared_ptr<RecordFile> Files::openRecords(std::string_view dosName, std::size_t recordLength,
                                               std::source_location where) {
  return openRecordsWith(dosName, recordLength, RecordAccess::ReadWrite, where);
}

std::shared_ptr<RecordFile> Files::openRecordsToRead(std::string_view dosName, std::size_t recordLength,
                                                     RecordAccess access, std::source_location where) {
  return openRecordsWith(dosName, recordLength, access, where);
}

std::shared_ptr<RecordFile> Files::openPrivateRecords(std::string_view dosName, std::size_t recordLength,
                                                      std::source_location where) {
  return openRecordsWith(dosName, recordLength, RecordAccess::ReadWrite, where, 0640);
}

std::shared_ptr<RecordFile> Files::openRecordsWith(std::string_view dosName, std::size_t recordLength,
                                                   RecordAccess access, std::source_location where,
                                                   unsigned createMode) {
  OpenOptions options = optionsFor(dosName);
  options.createMode = createMode;
  auto f = std::make_shared<RecordFile>(hook_, std::string(dosName), resolve(dosName), recordLength, access, options);
  if (hook_.attempt([&] { f->open(); }, where)) track(f);
  return f;
}

std::shared_ptr<TextInput> Files::openInput(std::string_view dosName, std::source_location where) {
  std::shared_ptr<TextInput> in;
  auto path = resolve(dosName);
  bool ok = hook_.attempt(
      [&] {
        // Read whole; a read that fails part way is an error, never a shorter file.
        int fd = openDataFile(path, O_RDONLY, optionsFor(dosName), std::string(dosName));
        struct stat st {};
        if (::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > kWholeFileReadLimit) {
          ::close(fd);
          tooLarge(std::string(dosName));
        }
        // Straight into the text's own buffer, not cleared first: room for
        // the file's length and a little more, grown if the file grows
        // meanwhile.
        std::size_t room = static_cast<std::size_t>(st.st_size) + 4096;
        TextBuffer content = TextBuffer::withRoom(room);
        std::size_t got = 0;
        for (;;) {
          if (got > kWholeFileReadLimit) {
            ::close(fd);
            tooLarge(std::string(dosName));
          }
          if (got == room) {
            TextBuffer larger = TextBuffer::withRoom(room * 2);
            std::memcpy(larger.bytes.get(), content.bytes.get(), got);
            content = std::move(larger);
            room *= 2;
          }
          ssize_t k = ::read(fd, content.bytes.get() + got, room - got);
          if (k < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            fail(err, std::string(dosName));
          }
          if (k == 0) break;
          got += static_cast<std::size_t>(k);
        }
        content.finish(got);
        ::close(fd);
        in = std::make_shared<TextInput>(std::string(dosName), path, std::move(content));
      },
      where);
  if (!ok) {
    in = std::make_shared<TextInput>(std::string(dosName), path, std::string());
    in->close();
    return in;
  }
  track(in);
  return in;
}

std::shared_ptr<TextOutput> Files::openOutput(std::string_view dosName, bool atomic, std::source_location where) {
  std::shared_ptr<TextOutput> out;
  hook_.attempt([&] { out = std::make_shared<TextOutput>(hook_, std::string(dosName), resolve(dosName), false, atomic,
                                                    optionsFor(dosName)); },
                where);
  // When the handler resumes after a failed opening, the caller gets a closed file.
  if (!out) return std::shared_ptr<TextOutput>(new TextOutput(TextOutput::Closed{}, hook_, std::string(dosName)));
  track(out);
  return out;
}

std::shared_ptr<TextOutput> Files::openAppend(std::string_view dosName, std::source_location where) {
  std::shared_ptr<TextOutput> out;
  hook_.attempt([&] { out = std::make_shared<TextOutput>(hook_, std::string(dosName), resolve(dosName), true, false,
                                                    optionsFor(dosName)); },
                where);
  if (!out) return std::shared_ptr<TextOutput>(new TextOutput(TextOutput::Closed{}, hook_, std::string(dosName)));
  track(out);
  return out;
}

bool Files::exists(std::string_view dosName) const {
  std::error_code ec;
  return fs::exists(resolve(dosName), ec);
}

bool Files::isRegularFile(std::string_view dosName) const {
  std::error_code ec;
  return fs::is_regular_file(resolve(dosName), ec);
}

void Files::remove(std::string_view dosName, std::source_location where) {
  hook_.attempt(
      [&] {
        auto p = resolve(dosName);
        if (::unlink(p.c_str()) != 0) fail(errno, std::string(dosName));
      },
      where);
}

void Files::removeIfExists(std::string_view dosName) {
  std::error_code ec;
  fs::remove(resolve(dosName), ec);
}

void Files::copy(std::string_view from, std::string_view to, std::source_location where) {
  hook_.attempt(
      [&] {
        auto src = resolve(from);
        std::error_code ec;
        if (!fs::exists(src, ec)) fail(ENOENT, std::string(from));
        fs::copy_file(src, resolve(to), fs::copy_options::overwrite_existing, ec);
        if (ec) fail(ec.value(), std::string(to));
      },
      where);
}

void Files::closeAll() {
  for (auto& w : open_)
    if (auto f = w.lock()) f->close();
  open_.clear();
}

void Files::abandonAll() {
  for (auto& w : open_)
    if (auto f = w.lock()) f->abandon();
  open_.clear();
}

}  // namespace klv
