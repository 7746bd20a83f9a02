#pragma once
// The system calls under the data files, shared by the record files, the text
// files and the file commands: opening a data file and writing whole.
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/openfile.h"
#include "platform/paths.h"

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

}  // namespace klv::detail
