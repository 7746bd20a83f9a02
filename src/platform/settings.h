#pragma once
// The installation settings file (KLV_SETTINGS): one setting a line, written
// as "name=value". Secrets in it are kept as salted slow hashes made by the
// system's password-hashing library, never as their text.
#include <filesystem>
#include <string>
#include <string_view>

namespace klv {

enum class SettingState {
  Found,       // the value is in `value`
  Missing,     // no file, or no line with that name
  Damaged,     // not a regular file, or a read of it failed part way
  Unreadable,  // the file is there but this user may not read it
  // Not trusted: the file belongs to another user than the one running the
  // program (and not to root), its group or others may write it, or others may
  // write its directory (and so put another file in its place).
  Unsafe,
};

struct SettingLookup {
  SettingState state = SettingState::Missing;
  std::string value;
};

// The setting `name` of the file.
SettingLookup readSetting(const std::filesystem::path& file, std::string_view name);

// Sets `name` to `value` (replacing a line of that name, keeping the others).
// The file is written whole through a temporary file renamed into place,
// readable and writable by its owner only. Returns an error text, or "".
std::string writeSetting(const std::filesystem::path& file, std::string_view name, std::string_view value);

// A salted slow hash of `secret` with the library's preferred method; empty
// when the library cannot make one.
std::string hashSecret(std::string_view secret);

enum class HashCheck { Match, Mismatch, Damaged };
// Whether `secret` gives `hash` again; Damaged when `hash` is not a hash the
// library can check.
HashCheck checkSecret(std::string_view secret, std::string_view hash);
// Whether `hash` is a hash the library can check.
bool isUsableHash(std::string_view hash);
// Whether `hash` is made with one of the library's current slow methods (not
// a legacy or cheap one that a guesser can go through quickly).
bool isCurrentHashMethod(std::string_view hash);

}  // namespace klv
