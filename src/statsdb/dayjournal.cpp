/*
 * Turns the added records and their counts into one byte image, puts it on disk by write, sync and
 * rename, and reads it back to finish what a stopped run left. encode and decode mirror each other
 * and must change together. A journal under its final name is the state carried from one run to
 * the next: the rename makes it appear, and CloseDayJournal, which recovery also ends with,
 * removes it.
 */
#include "statsdb/dayjournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/fileio.h"
#include "shared/records.h"

namespace klv {

namespace {

constexpr char kMagic[8] = {'K', 'L', 'V', 'D', 'I', 'A', '1', '\n'};

template <class T>
void put(std::vector<std::uint8_t>& out, T v) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

// One card and no PLU record give 8 bytes of magic, 8 of counts, 4 for the list size, 4 plus the
// card's length, and 4 for the empty list: 28 plus the length.
std::vector<std::uint8_t> encode(const AddedRecords& a) {
  std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
  put(out, a.counts.waiterCount);
  put(out, a.counts.pluCount);
  for (const auto* list : {&a.waiters, &a.plus}) {
    put(out, static_cast<std::uint32_t>(list->size()));
    for (const auto& [n, r] : *list) {
      put(out, static_cast<std::uint32_t>(n));
      out.insert(out.end(), r.bytes().begin(), r.bytes().end());
    }
  }
  return out;
}

// Reads the journal's bytes back; false when they are not a whole journal.
bool decode(const std::vector<std::uint8_t>& in, AddedRecords& a) {
  std::size_t at = 0;
  // at never passes in.size(), so the subtraction cannot wrap.
  auto take = [&](void* to, std::size_t n) {
    if (in.size() - at < n) return false;
    std::memcpy(to, in.data() + at, n);
    at += n;
    return true;
  };
  char magic[sizeof kMagic];
  if (!take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return false;
  if (!take(&a.counts.waiterCount, 4) || !take(&a.counts.pluCount, 4)) return false;
  for (auto [list, length] : {std::pair{&a.waiters, WaiterCardRecord::kLength}, {&a.plus, PluStatsRecord::kLength}}) {
    std::uint32_t k = 0;
    if (!take(&k, 4)) return false;
    for (std::uint32_t i = 0; i < k; ++i) {
      std::uint32_t n = 0;
      Record r(length);
      if (!take(&n, 4) || n < 1 || !take(r.data(), length)) return false;
      list->emplace_back(static_cast<long>(n), std::move(r));
    }
  }
  // Bytes left over after the second list also make the journal invalid.
  return at == in.size();
}

void removeWrittenOut(const fs::path& path, const std::string& name) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) detail::fail(errno, name);
  faults::before(faults::Op::Sync, name);
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) detail::fail(errno, name);
  const int rc = ::fsync(fd);
  // Kept here because close may overwrite errno.
  const int err = errno;
  ::close(fd);
  if (rc != 0) detail::fail(err, name);
}

}  // namespace

void WriteDayJournal(Files& files, const AddedRecords& added) {
  const std::string name(kDayJournalFile);
  const fs::path temp = files.resolve(kDayJournalTemp), path = files.resolve(kDayJournalFile);
  files.hook().attempt([&] {
    const std::vector<std::uint8_t> bytes = encode(added);
    int fd = detail::openDataFile(temp, O_RDWR | O_CREAT | O_TRUNC, OpenOptions{.noFollow = true}, name);
    try {
      detail::writeFully(fd, bytes.data(), bytes.size(), 0, name);
      // Synced before the rename, so that the final name is not given to bytes still on their way
      // to disk.
      detail::syncFile(fd, name);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
    detail::renameFile(temp, path, name);
  });
}

void CloseDayJournal(Files& files, StatsFiles& stats, RecordFile& parameters) {
  // All three files are synced before the unlink; otherwise a crash could lose both the additions
  // and the journal that would restore them.
  stats.waiters->sync();
  stats.plus->sync();
  parameters.sync();
  const std::string name(kDayJournalFile);
  files.hook().attempt([&] { removeWrittenOut(files.resolve(kDayJournalFile), name); });
}

void CompleteInterruptedAdditions(Files& files, StatsFiles& stats, RecordFile& parameters, ErrorHook& errors) {
  const std::string name(kDayJournalFile);
  std::error_code ec;
  fs::remove(files.resolve(kDayJournalTemp), ec);
  const fs::path path = files.resolve(kDayJournalFile);
  // symlink_status looks at the link itself, so a dangling link still counts as a journal.
  if (!fs::exists(fs::symlink_status(path, ec))) return;
  auto journal = files.openRecordsToRead(kDayJournalFile, 1);
  const std::vector<std::uint8_t> bytes = journal->readAll();
  journal->close();
  AddedRecords added;
  if (!decode(bytes, added)) {
    errors.attempt([] { throw DosError(dos::Overflow, "VTADIA.JNL: not a whole journal of added records"); });
    // Ends the run even if the handler lets the error pass, since added may be only partly filled.
    throw ProgramEnd{1};
  }
  // Whole records go to fixed numbers, so a recovery that is itself stopped can be repeated with
  // the same result.
  for (const auto& [n, r] : added.waiters) stats.waiters->write(n, r);
  for (const auto& [n, r] : added.plus) stats.plus->write(n, r);
  StoreCounts(parameters, added.counts);
  CloseDayJournal(files, stats, parameters);
}

}  // namespace klv
