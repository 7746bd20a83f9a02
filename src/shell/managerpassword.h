#pragma once
// The manager password that guards the access-password editor CVEKLV: seven
// upper-case letters, kept in the installation settings file as a salted slow
// hash, never in a data file or in the clear.
#include <filesystem>
#include <string>
#include <string_view>

namespace klv {

inline constexpr const char* kManagerPasswordSetting = "manager-password";
inline constexpr int kManagerPasswordLength = 7;

// Seven letters A to Z.
bool isManagerPasswordText(std::string_view text);

// Sets the manager password in the settings file. Returns an error text, or "".
std::string InstallManagerPassword(const std::filesystem::path& settings, std::string_view password);

enum class ManagerPasswordState {
  Ready,       // a usable hash is installed
  Missing,     // no settings file, or no manager password in it
  Damaged,     // the setting is not a hash that can be checked
  Unreadable,  // this user may not read the settings file
  Unsafe,      // the settings file is not trusted (its owner, its modes, its directory)
  Weak,        // the hash is of a legacy or cheap method: it must be installed again
};

struct ManagerPassword {
  ManagerPasswordState state = ManagerPasswordState::Missing;
  std::string hash;

  // Whether the seven typed characters are the manager password (Ready only).
  bool matches(std::string_view typed) const;
};

ManagerPassword ReadManagerPassword(const std::filesystem::path& settings);

}  // namespace klv
