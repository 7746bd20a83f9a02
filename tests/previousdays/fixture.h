#pragma once
// Helpers of the previous-days tests: archives of day files, the start records
// of a menu program, IN2KLV run in process, and the key names of the dialogs.
#include <filesystem>
#include <string>

#include "platform/context.h"
#include "testkit/bench.h"

namespace klv::test {

// A zip archive at `archive` holding one member: with the zip command when
// there is one (unless storedOnly), else written here as a stored archive.
void makeArchive(const std::filesystem::path& archive, const std::string& memberName, const std::string& bytes,
                 bool storedOnly = false);

// The workday record, blank option passwords up to option 60 and the
// parameters record, as a menu program finds them at its start.
void prepareMenuProgram(TestBench& b, const Record& parameters);

// IN2KLV as a child of the bench: the real program run in process on a
// context of its own; the archive unpacker is the real unzip.
void useInProcessInterface(TestBench& b);

inline Key enter() { return Key::chr(key::Enter); }
inline Key esc() { return Key::chr(key::Esc); }
inline Key f1() { return Key::ext(key::F1); }
inline Key f2() { return Key::ext(key::F2); }
inline Key up() { return Key::ext(key::Up); }

}  // namespace klv::test
