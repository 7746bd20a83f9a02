#include "platform/settings.h"

#include <crypt.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace klv {
namespace {

bool validName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (c == '=' || c == '\n' || c == '\r' || c == '\0') return false;
  return true;
}

// Unlike a name, a value may hold "=": the reader cuts after the name's own sign, so "a=b=c" gives
// "b=c" for "a". A line break would start another setting.
bool validValue(std::string_view value) {
  for (char c : value)
    if (c == '\n' || c == '\r' || c == '\0') return false;
  return true;
}

// The lines of the text.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The whole file from an open descriptor; false when a read fails.
bool readAllFrom(int fd, std::string& text) {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buf, static_cast<std::size_t>(n));
  }
}

// The lines of the file; false when it cannot be read.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text;
  const bool ok = readAllFrom(fd, text);
  ::close(fd);
  if (ok) lines = linesOf(text);
  return ok;
}

// Whether others may write the directory that holds `file`.
bool directoryOpenToOthers(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  struct stat st {};
  return ::stat(dir.c_str(), &st) != 0 || (st.st_mode & S_IWOTH) != 0;
}

// Whether the opened file may be trusted: its owner this user or root, no
// write by its group or others, and no other user able to put another file in
// its place (through the directory named or, for a link, the link's target's).
bool trusted(const struct stat& st, const std::filesystem::path& file) {
  if (st.st_uid != ::geteuid() && st.st_uid != 0) return false;
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
  if (directoryOpenToOthers(file)) return false;
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(file, ec);
  return !ec && !directoryOpenToOthers(real);
}

// Clears a secret's copy before its memory is given back.
void wipe(std::string& s) {
  // Through a volatile pointer the compiler must keep these stores, although the string is not
  // read again.
  volatile char* p = s.data();
  for (std::size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

bool constantTimeEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences are gathered over the whole length, so the time taken does not tell where the
  // first one lies.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

SettingLookup readSetting(const std::filesystem::path& file, std::string_view name) {
  // Opened once: what is checked is what is read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return {SettingState::Missing, {}};
    return {errno == EACCES || errno == EPERM ? SettingState::Unreadable : SettingState::Damaged, {}};
  }
  struct stat st {};
  SettingState state = SettingState::Found;
  std::string text;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    state = SettingState::Damaged;
  else if (!trusted(st, file))
    state = SettingState::Unsafe;
  else if (!readAllFrom(fd, text))
    state = SettingState::Damaged;
  ::close(fd);
  if (state != SettingState::Found) return {state, {}};
  const std::string key = std::string(name) + "=";
  for (const std::string& line : linesOf(text))
    if (line.compare(0, key.size(), key) == 0) return {SettingState::Found, line.substr(key.size())};
  return {SettingState::Missing, {}};
}

std::string writeSetting(const std::filesystem::path& file, std::string_view name, std::string_view value) {
  if (!validName(name) || !validValue(value)) return "invalid setting";
  std::vector<std::string> lines;
  std::error_code ec;
  // An existing file that cannot be read ends the call, since going on would replace its other
  // settings with this one alone.
  if (std::filesystem::exists(file, ec) && !readLines(file, lines)) return "cannot read " + file.string();
  const std::string key = std::string(name) + "=";
  bool replaced = false;
  for (std::string& line : lines) {
    // Every line of that name is changed, so duplicates cannot keep an old value.
    if (line.compare(0, key.size(), key) == 0) {
      line = key + std::string(value);
      replaced = true;
    }
  }
  if (!replaced) lines.push_back(key + std::string(value));
  std::string body;
  for (const std::string& line : lines) body += line + "\n";

  // The temporary file sits beside the target because rename cannot cross file systems.
  std::string tmpl = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return "cannot write " + file.string() + ": " + std::strerror(errno);
  bool ok = ::fchmod(fd, 0600) == 0;
  for (std::size_t done = 0; ok && done < body.size();) {
    const ssize_t n = ::write(fd, body.data() + done, body.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // fsync and close stand before `ok` in these tests so that they run even after a failed write.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmpl.c_str(), file.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmpl.c_str());
    return "cannot write " + file.string() + ": " + why;
  }
  return {};
}

std::string hashSecret(std::string_view secret) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  // The null prefix and zero count ask for the library's default method and cost, and the null
  // random bytes let it draw its own.
  if (!crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt) || salt[0] == '*') return {};
  auto data = std::make_unique<crypt_data>();
  std::string plain(secret);
  const char* out = crypt_r(plain.c_str(), salt, data.get());
  wipe(plain);
  // The result points into `data`, so it is copied before that block is cleared.
  std::string hash = out && out[0] != '*' ? std::string(out) : std::string();
  std::memset(data.get(), 0, sizeof(crypt_data));
  return hash;
}

namespace {
// A hash names its method ("$id$..."); crypt_r gives it again, whole, for the
// right secret. A hash the library cannot parse gives a failure token ("*...")
// or a result of another length (a cut hash).
bool wellFormed(std::string_view hash) {
  return hash.size() >= 4 && hash[0] == '$' && hash.find_first_of(" \t:") == std::string_view::npos;
}
bool usableResult(const char* out, std::string_view hash) { return out && out[0] != '*' && std::strlen(out) == hash.size(); }
}  // namespace

HashCheck checkSecret(std::string_view secret, std::string_view hash) {
  if (!wellFormed(hash)) return HashCheck::Damaged;
  auto data = std::make_unique<crypt_data>();
  std::string plain(secret);
  const std::string setting(hash);
  const char* out = crypt_r(plain.c_str(), setting.c_str(), data.get());
  wipe(plain);
  HashCheck result = HashCheck::Damaged;
  // The lengths are equal by now, so a difference here means a wrong secret, not a cut hash.
  if (usableResult(out, hash)) result = constantTimeEqual(out, hash) ? HashCheck::Match : HashCheck::Mismatch;
  std::memset(data.get(), 0, sizeof(crypt_data));
  return result;
}

bool isCurrentHashMethod(std::string_view hash) {
  const std::string setting(hash);
  return wellFormed(hash) && crypt_checksalt(setting.c_str()) == CRYPT_SALT_OK;
}

bool isUsableHash(std::string_view hash) {
  if (!wellFormed(hash)) return false;
  const std::string setting(hash);
  auto data = std::make_unique<crypt_data>();
  // The empty phrase will do, as only the form and length of the result count, not its text.
  return usableResult(crypt_r("", setting.c_str(), data.get()), hash);
}

}  // namespace klv
