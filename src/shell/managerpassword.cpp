/*
 * Stores a password as a hash setting, reads it back with a state, and compares typed text against
 * it. Installing refuses a text that fails isManagerPasswordText before hashing it; reading hands
 * out the hash only with Ready, the one state in which matches() compares.
 */
#include "shell/managerpassword.h"

#include "platform/settings.h"

namespace klv {

bool isManagerPasswordText(std::string_view text) {
  if (text.size() != static_cast<std::size_t>(kManagerPasswordLength)) return false;
  for (char c : text)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

std::string InstallManagerPassword(const std::filesystem::path& settings, std::string_view password) {
  if (!isManagerPasswordText(password)) return "the manager password must be seven letters A to Z";
  const std::string hash = hashSecret(password);
  // An empty hash means failure, so it returns before writeSetting and the stored setting stays as
  // it was.
  if (hash.empty()) return "the password-hashing library could not hash the manager password";
  return writeSetting(settings, kManagerPasswordSetting, hash);
}

ManagerPassword ReadManagerPassword(const std::filesystem::path& settings) {
  const SettingLookup s = readSetting(settings, kManagerPasswordSetting);
  switch (s.state) {
    case SettingState::Missing: return {ManagerPasswordState::Missing, {}};
    case SettingState::Unsafe: return {ManagerPasswordState::Unsafe, {}};
    case SettingState::Damaged: return {ManagerPasswordState::Damaged, {}};
    case SettingState::Unreadable: return {ManagerPasswordState::Unreadable, {}};
    case SettingState::Found: break;
  }
  // Usability is tested first: Weak therefore means a hash that can be checked but uses another
  // method.
  if (!isUsableHash(s.value)) return {ManagerPasswordState::Damaged, {}};
  if (!isCurrentHashMethod(s.value)) return {ManagerPasswordState::Weak, {}};
  return {ManagerPasswordState::Ready, s.value};
}

bool ManagerPassword::matches(std::string_view typed) const {
  return state == ManagerPasswordState::Ready && checkSecret(typed, hash) == HashCheck::Match;
}

}  // namespace klv
