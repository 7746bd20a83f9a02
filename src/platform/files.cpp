/*
 * Opens data files by DOS name and carries out the file commands on them. Failures in the
 * openings, remove and copy go through hook_.attempt with the caller's source line; the handler
 * may repeat the whole step or resume, and a resumed opening still returns an object, never null.
 * Files opened successfully are noted in open_ as weak pointers, so the caller's shared pointer
 * decides how long a file lives, while closeAll and abandonAll can still reach those in use.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/aside.h"
#include "platform/fileio.h"

namespace klv {
using detail::fail;
using detail::openDataFile;
using detail::tooLarge;

// Files still open here are abandoned, not closed: a program that wants its atomic outputs kept
// has to close them before this object goes.
Files::~Files() { abandonAll(); }

// Entries whose file is already gone are dropped at each opening, so the list does not grow over a
// long run of short-lived files.
void Files::track(const std::shared_ptr<OpenFile>& f) {
  std::erase_if(open_, [](const auto& w) { return w.expired(); });
  open_.push_back(f);
}

// Only noFollow depends on the drive; the creation mode keeps its default unless openRecordsWith
// sets it.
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
  // Retry calls open again on the same object. After Resume the record file is returned unopened
  // and stays out of open_.
  if (hook_.attempt([&] { f->open(); }, where)) track(f);
  return f;
}

std::shared_ptr<TextInput> Files::openInput(std::string_view dosName, std::source_location where) {
  std::shared_ptr<TextInput> in;
  auto path = resolve(dosName);
  // Each retry starts again from the opening with a new buffer, so nothing read by a failed
  // attempt is kept.
  bool ok = hook_.attempt(
      [&] {
        // Read whole; a read that fails part way is an error, never a shorter file.
        int fd = openDataFile(path, O_RDONLY, optionsFor(dosName), std::string(dosName));
        struct stat st {};
        // Refuses an oversized file before memory is reserved for it. If fstat fails, st stays
        // zero and reading starts with 4096 bytes of room.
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
          // Checked again while reading, since the file may have grown past the limit after fstat.
          if (got > kWholeFileReadLimit) {
            ::close(fd);
            tooLarge(std::string(dosName));
          }
          // Keeps the read below from asking for 0 bytes, whose result of 0 would pass for the end
          // of the file. A 10000-byte file gets room for 14096, so its end is found without
          // growing; if it does grow past that, the room becomes 28192.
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

std::shared_ptr<LineInput> Files::openLines(std::string_view dosName, std::source_location where) {
  std::shared_ptr<LineInput> in;
  hook_.attempt(
      [&] {
        const int fd = openDataFile(resolve(dosName), O_RDONLY, optionsFor(dosName), std::string(dosName));
        in = std::make_shared<LineInput>(hook_, std::string(dosName), fd);
      },
      where);
  // Still null only when the handler resumed; this LineInput is built without a descriptor.
  if (!in) return std::make_shared<LineInput>(hook_, std::string(dosName));
  track(in);
  return in;
}

std::shared_ptr<TextOutput> Files::openOutput(std::string_view dosName, bool atomic, std::source_location where) {
  std::shared_ptr<TextOutput> out;
  // Constructing the TextOutput is the operation itself: if the constructor throws, out stays
  // null, which the test below relies on.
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
  // The flags differ from openOutput: append is true, and atomic is always false.
  hook_.attempt([&] { out = std::make_shared<TextOutput>(hook_, std::string(dosName), resolve(dosName), true, false,
                                                    optionsFor(dosName)); },
                where);
  if (!out) return std::shared_ptr<TextOutput>(new TextOutput(TextOutput::Closed{}, hook_, std::string(dosName)));
  track(out);
  return out;
}

// The error_code overload does not throw: a path that cannot be examined counts as not existing,
// without reaching the handler.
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
        // A missing file gives ENOENT and so error 53, unlike removeIfExists, which discards the
        // failure.
        if (::unlink(p.c_str()) != 0) fail(errno, std::string(dosName));
      },
      where);
}

void Files::removeIfExists(std::string_view dosName) {
  std::error_code ec;
  fs::remove(resolve(dosName), ec);
}

// The descriptor must be opened before the name is removed, as afterwards there is no path to
// open. When the name is a link, O_NOFOLLOW makes the open fail and only the link itself is
// removed.
void Files::removeAside(std::string_view dosName) {
  const fs::path p = resolve(dosName);
  // Held open while its name goes: the last descriptor gives the space back.
  const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  std::error_code ec;
  fs::remove(p, ec);
  if (fd >= 0) closeAside(fd);
}

void Files::copy(std::string_view from, std::string_view to, std::source_location where) {
  hook_.attempt(
      [&] {
        auto src = resolve(from);
        std::error_code ec;
        // Tested separately so that a missing source is reported under its own name; a failure of
        // the copy itself names the destination.
        if (!fs::exists(src, ec)) fail(ENOENT, std::string(from));
        fs::copy_file(src, resolve(to), fs::copy_options::overwrite_existing, ec);
        if (ec) fail(ec.value(), std::string(to));
      },
      where);
}

// lock skips files already destroyed and keeps the others alive during the call. If a close
// throws, the list is not cleared, so a later abandonAll still reaches the remaining files.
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
