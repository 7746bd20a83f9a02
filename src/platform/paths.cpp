#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/text.h"

namespace klv {
namespace {

fs::path envPath(const char* name, const fs::path& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? fs::path(v) : fallback;
}

// The letters of code page 437 and their upper-case forms as DOS folded file
// names (an accented small letter without a capital of its own folds to the
// plain capital).
constexpr std::uint8_t kFirstCp437Letter = 0x80;
constexpr std::array<std::uint8_t, 38> kCp437Upper = {
    0x80, 0x9A, 0x90, 'A',  0x8E, 'A',  0x8F, 0x80, 'E',  'E',  'E',  'I',  'I',  'I',  0x8E, 0x8F, 0x90, 0x92, 0x92,
    'O',  0x99, 'O',  'U',  'U',  'Y',  0x99, 0x9A, 0,    0,    0,    0,    0,    'A',  'I',  'O',  'U',  0xA5, 0xA5,
};

bool isCp437Letter(unsigned char c) {
  return (c >= kFirstCp437Letter && c < kFirstCp437Letter + kCp437Upper.size() && kCp437Upper[c - kFirstCp437Letter]) ||
         (c >= 0xE0 && c <= 0xEB);  // the Greek letters of the code page
}

unsigned char dosUpperChar(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= kFirstCp437Letter && c < kFirstCp437Letter + kCp437Upper.size() && kCp437Upper[c - kFirstCp437Letter])
    return kCp437Upper[c - kFirstCp437Letter];
  return c;
}

bool isDosNameChar(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isCp437Letter(c)) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A code page 437 name component as the host names it: UTF-8.
std::string hostName(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    if (static_cast<unsigned char>(c) < 0x80)
      out += c;
    else
      out += toUtf8(std::string_view(&c, 1));
  }
  return out;
}

bool isDeviceName(std::string_view name) {
  static const std::array<std::string_view, 13> devices = {"CON",  "PRN",  "AUX",  "NUL",  "COM1",
                                                           "COM2", "COM3", "COM4", "LPT1", "LPT2",
                                                           "LPT3", "CLOCK$", "CONFIG$"};
  auto u = foldDosName(name);
  return std::find(devices.begin(), devices.end(), u) != devices.end();
}

// An existing entry of `dir` named `leaf` (code page 437) without regard to
// case, as DOS matched names; else the new entry's host name.
fs::path findCaseless(const fs::path& dir, const std::string& leaf) {
  fs::path exact = dir / hostName(leaf);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  const auto want = foldDosName(leaf);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (foldDosName(cp(it->path().filename().string())) == want) return it->path();
  return exact;
}

// Drive C: holds the work, index and printer files: only a directory of this
// user's that no one else can write to (where no one can plant a link).
void checkOwnDirectory(const fs::path& dir) {
  struct stat st {};
  const std::string where = "KLV_DRIVE_C " + dir.string() + ": ";
  if (lstat(dir.c_str(), &st) != 0) throw SettingRefused(where + "cannot be created: " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) throw SettingRefused(where + "is not a directory (a link is refused too)");
  if (st.st_uid != getuid())
    throw SettingRefused(where + "belongs to another user (uid " + std::to_string(st.st_uid) + ")");
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    throw SettingRefused(where + "others can write to it (chmod go-w)");
}

}  // namespace

fs::path executableDirectory() {
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : p.parent_path();
}

fs::path settingsFromEnvironment() {
  return envPath("KLV_SETTINGS", envPath("KLV_PROGRAMS", executableDirectory()) / kSettingsFileName);
}

Paths Paths::fromEnvironment() {
  Paths p;
  p.data = fs::current_path();
  p.programs = envPath("KLV_PROGRAMS", executableDirectory());
  p.root = envPath("KLV_ROOT", p.data);
  p.settings = settingsFromEnvironment();
  if (const char* c = std::getenv("KLV_DRIVE_C"); c && *c) {
    p.driveC = c;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(p.driveC, ec))) {
      fs::create_directories(p.driveC.parent_path(), ec);
      mkdir(p.driveC.c_str(), 0700);
    }
    checkOwnDirectory(p.driveC);
    return p;
  }
  if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt)
    p.driveC = fs::path(rt) / "klv-c";
  else
    p.driveC = fs::temp_directory_path() / ("klv-c-" + std::to_string(getuid()));
  // The default lies in a directory others can write to: it is used only when
  // it is this user's own private directory (not one made by someone else, nor
  // a link). Otherwise a fresh private one is made, and handed to the children.
  mkdir(p.driveC.c_str(), 0700);
  struct stat st {};
  if (lstat(p.driveC.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
    if ((st.st_mode & 0077) != 0) chmod(p.driveC.c_str(), 0700);
  } else {
    std::string tmpl = (fs::temp_directory_path() / ("klv-c-" + std::to_string(getuid()) + "-XXXXXX")).string();
    if (mkdtemp(tmpl.data())) p.driveC = tmpl;
  }
  setenv("KLV_DRIVE_C", p.driveC.c_str(), 1);
  return p;
}

Paths Paths::under(const fs::path& base) {
  Paths p{base / "data", base / "c", base / "programs", base / "root", base / "programs" / kSettingsFileName};
  for (auto* d : {&p.data, &p.driveC, &p.programs, &p.root}) fs::create_directories(*d);
  return p;
}

bool onDriveC(std::string_view dosName) {
  return dosName.size() >= 2 && (dosName[0] == 'C' || dosName[0] == 'c') && dosName[1] == ':';
}

fs::path Paths::resolve(std::string_view dosName) const {
  std::string name(dosName);
  std::replace(name.begin(), name.end(), '\\', '/');
  fs::path base = data;
  if (onDriveC(name)) {
    base = driveC;
    name = name.substr(2);
    while (!name.empty() && name[0] == '/') name.erase(0, 1);
  } else if (!name.empty() && name[0] == '/') {
    name.erase(0, 1);
    auto slash = name.find('/');
    if (slash != std::string::npos && upper(name.substr(0, slash)) == "BRVKLV2") {
      base = programs;
      name = name.substr(slash + 1);
    } else {
      base = root;
    }
  }
  // Walk the components, matching each existing one without regard to case.
  fs::path out = base;
  std::size_t start = 0;
  while (start <= name.size()) {
    auto slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != "." && part != "..") out = findCaseless(out, part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

std::string foldDosName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(dosUpperChar(static_cast<unsigned char>(c)));
  return out;
}

bool isValidUserFileName(std::string_view name, std::size_t maxLength) {
  if (name.empty() || name.size() > maxLength) return false;
  if (!std::all_of(name.begin(), name.end(), [](char c) { return isDosNameChar(static_cast<unsigned char>(c)); }))
    return false;
  return !isDeviceName(name);
}

bool isValidDirectoryName(std::string_view name) { return isValidUserFileName(name, 8); }

}  // namespace klv
