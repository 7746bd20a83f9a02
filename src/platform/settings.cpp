/*
 * Looks up and rewrites name=value lines in a settings file, and makes and checks password hashes
 * with crypt. The two halves share no state: hashSecret only returns its hash, and storing it
 * takes a separate writeSetting call. Reading judges the file's type and mode before its content,
 * while writing checks the name and value before it touches the disk. Both hash checks go through
 * wellFormed and usableResult, so they agree on what counts as damaged.
 */
#include "platform/settings.h"

#include <crypt.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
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

// The lines of the file; false when it cannot be read.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !in.bad();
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
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {errno == ENOENT ? SettingState::Missing : SettingState::Damaged, {}};
  if (!S_ISREG(st.st_mode)) return {SettingState::Damaged, {}};
  // Mode 0664 stops here because the group may write, while 0644 passes.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return {SettingState::Unsafe, {}};
  std::vector<std::string> lines;
  if (!readLines(file, lines)) return {SettingState::Damaged, {}};
  // The "=" is part of the search key, so "port" does not match a line "portal=1". With duplicate
  // lines the first one wins.
  const std::string key = std::string(name) + "=";
  for (const std::string& line : lines)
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

bool isUsableHash(std::string_view hash) {
  if (!wellFormed(hash)) return false;
  const std::string setting(hash);
  auto data = std::make_unique<crypt_data>();
  // The empty phrase will do, as only the form and length of the result count, not its text.
  return usableResult(crypt_r("", setting.c_str(), data.get()), hash);
}

}  // namespace klv
