#pragma once
// One accumulation or deletion at a time: the programs that rewrite the
// statistics database (IN2KLV, INTKLV, IN3KLV, ADAKLV, BDAKLV) hold it for
// their whole run. A second program waits, showing "pd..." as for a file in
// use; unattended it waits up to a limit and then ends with one line on
// standard error and status 1. ADAKLV's IN2KLV children share their parent's
// hold.
#include <string_view>

#include "platform/context.h"
#include "platform/dirlock.h"

namespace klv {

inline constexpr int kDatabaseBusyExitStatus = 1;

DirectoryLock HoldStatisticsDatabase(ProgramContext& ctx, std::string_view program);

}  // namespace klv
