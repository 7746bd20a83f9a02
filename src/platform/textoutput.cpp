#include "platform/textoutput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <string>

#include "platform/aside.h"
#include "platform/fileio.h"

namespace klv {
using detail::fail;
using detail::openDataFile;

namespace {

// The process id of a temporary of `target` ("NAME.CSV.tmpPID-N"); 0 when the
// name is not one.
pid_t temporaryOwner(const std::string& name, const std::string& target) {
  const std::string prefix = target + ".tmp";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::size_t dash = name.find('-', prefix.size());
  if (dash == std::string::npos || dash == prefix.size() || dash + 1 == name.size()) return 0;
  const auto digits = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      if (name[i] < '0' || name[i] > '9') return false;
    return to - from <= 9;
  };
  if (!digits(prefix.size(), dash) || !digits(dash + 1, name.size())) return 0;
  return static_cast<pid_t>(std::stol(name.substr(prefix.size(), dash - prefix.size())));
}

// The temporaries that outputs of `target` left when their program was
// stopped between the write and the rename: those of programs that are no
// longer running go. One whose program still runs is being written.
void removeLeftTemporaries(const fs::path& target) {
  std::error_code ec;
  const std::string name = target.filename().string();
  for (fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const pid_t owner = temporaryOwner(it->path().filename().string(), name);
    if (owner <= 0 || owner == getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code removed;
    if (it->is_regular_file(removed)) fs::remove(it->path(), removed);
  }
}

}  // namespace

TextOutput::TextOutput(ErrorHook& hook, std::string dosName, fs::path path, bool append, bool atomic,
                       OpenOptions options)
    : hook_(hook), dosName_(std::move(dosName)), path_(std::move(path)), atomic_(atomic && !append) {
  if (atomic_) {
    removeLeftTemporaries(path_);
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
        faults::before(faults::Op::Write, dosName_);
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
    faults::before(faults::Op::Rename, dosName_);
    // An old regular file and the new one swap places, and the old one goes
    // after: a plain rename over it would make the file system write the new
    // one out at once, as a sync does, which costs more than a small report's
    // whole run. Anything else under the name meets the plain rename.
    struct stat old {};
    if (::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
      // The old file's space goes while the program runs on.
      const int held = ::open(tempPath_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      ::unlink(tempPath_.c_str());
      if (held >= 0) closeAside(held);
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

}  // namespace klv
