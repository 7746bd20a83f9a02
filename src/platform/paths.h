#pragma once
// Where the DOS names of the programs lead on this machine.
//   NAME            the data directory (the current directory)
//   C:NAME          the work directory private to the user (KLV_DRIVE_C)
//   \BRVKLV2\NAME   the programs directory (KLV_PROGRAMS; the running executable's folder)
//   \DIR\NAME       under the root of DOS absolute paths (KLV_ROOT)
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace klv {

namespace fs = std::filesystem;

// A setting that names a place the program must not use (drive C: that is
// not the user's own private directory).
struct SettingRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The installation settings file's name in the programs directory, its default place.
inline constexpr const char* kSettingsFileName = "klv-settings";

struct Paths {
  fs::path data;      // the data directory
  fs::path driveC;    // drive C:
  fs::path programs;  // \BRVKLV2
  fs::path root;      // the root of DOS absolute paths
  fs::path settings;  // the installation settings file (KLV_SETTINGS)

  // From the environment and the running executable; creates drive C: (0700).
  // A KLV_DRIVE_C that is not a directory of this user's, or that others can
  // write to, is refused (SettingRefused).
  static Paths fromEnvironment();
  // All under one directory (tests); the settings file in the programs directory.
  static Paths under(const fs::path& base);

  // The host path of a DOS name (code page 437; the host names are UTF-8).
  // An existing file whose name differs only in case is found too (files
  // written by other systems).
  fs::path resolve(std::string_view dosName) const;
};

// The DOS name is on drive C: ("C:NAME").
bool onDriveC(std::string_view dosName);

// A file name typed by a user (an export name, code page 437): 1 to maxLength
// characters that a DOS name takes (digits, letters of the code page and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~), so no path separator, wildcard, dot or
// drive, and no device name.
bool isValidUserFileName(std::string_view name, std::size_t maxLength = 8);
// A single directory name of DOS name characters (1-8), no device name.
bool isValidDirectoryName(std::string_view name);
// A name folded to upper case as DOS wrote names (code page 437 letters too).
std::string foldDosName(std::string_view name);

// The installation settings file: KLV_SETTINGS, else klv-settings in the
// programs directory.
fs::path settingsFromEnvironment();

// The directory of the running executable.
fs::path executableDirectory();

}  // namespace klv
