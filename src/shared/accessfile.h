#pragma once
// The access-password file PSWACC.KLV as a whole: laid out at installation
// with every option record free (so that no option asks a password), and
// never left with a gap of zero bytes when a record past its end is written.
#include "platform/files.h"
#include "platform/record.h"
#include "platform/recordfile.h"

namespace klv {

inline constexpr long kOptionRecordCount = 1000;
// The mode of PSWACC.KLV, whatever the umask: it holds the option passwords.
inline constexpr unsigned kPasswordFileMode = 0640;

// A free option record: the status byte 255, then blank menu path,
// description, password and program name.
Record FreeOptionRecord();

// Writes records 1 to 1000 of PSWACC.KLV as free, over whatever they held, and
// gives the file kPasswordFileMode (a missing file is created so).
void InitialisePasswordFile(Files& files);

// Writes option record n, first writing the records between the file's end
// and n as free.
void WriteOptionRecord(RecordFile& file, long n, const Record& r);

}  // namespace klv
