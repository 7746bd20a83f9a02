#pragma once
// An unattended program ended by SIGTERM or SIGHUP says so in one line on
// standard error before it ends by that signal (a signal ignored when the
// program started, as under nohup, stays ignored). The child it is waiting
// for (a report of the day close) is sent the same signal first, so that no
// part of a run that said it ended goes on unseen.
#include <string_view>

namespace klv {

// The line: program + ": terminado por la señal SIGTERM" (or SIGHUP) + `after`.
// A child this program is waiting for gets the signal first.
void SayWhenEndedBySignal(std::string_view program, std::string_view after);

// The child this program is waiting for (0 when none), set while it runs.
void SetWaitedChild(int pid);

}  // namespace klv
