#pragma once
// The system calls under the data files, shared by the record files, the text
// files and the file commands: opening a data file and writing whole.
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/openfile.h"
#include "platform/paths.h"

namespace klv {

// A test seam under the data files: every write, rename and sync of a data
// file (record files, text output, the day close's journal) is counted, and
// the one armed fails with a chosen errno (nothing done) or is the point where
// the program is stopped as by a kill: a write there writes the first half of
// its bytes, then Killed is thrown, which nothing in the programs catches.
namespace faults {
enum class Op { Write, Rename, Sync };
struct Killed {};
// Operations from the next one counted as 1 on: operation n fails with err,
// or (err 0) stops the program there.
void arm(long n, int err);
void disarm();
// Operations counted since the last arm or disarm.
long counted();
// Called before each operation: returns normally, fails with the armed errno
// (as a DosError naming the file), or throws Killed. A write stopped there is
// given the number of its bytes to write first.
void before(Op op, const std::string& name, std::size_t* partWrite = nullptr);
}  // namespace faults

}  // namespace klv

namespace klv::detail {

// The DOS error of errno value err, naming the file.
[[noreturn]] void fail(int err, const std::string& what);

// Opens a data file: a regular file only (a device, FIFO or directory in its
// place is error 75 before a byte is read), never a controlling terminal, and
// no wait on a FIFO.
int openDataFile(const fs::path& path, int flags, const OpenOptions& options, const std::string& name);

// Error 7: a file too large to read whole.
[[noreturn]] void tooLarge(const std::string& name);

// Writes n bytes at offset at, in as many calls as it takes.
void writeFully(int fd, const std::uint8_t* p, std::size_t n, off_t at, const std::string& name);

// Writes the file's data out to the disk.
void syncFile(int fd, const std::string& name);
// Renames from to to (replacing it), then writes the directory out.
void renameFile(const fs::path& from, const fs::path& to, const std::string& name);

}  // namespace klv::detail
