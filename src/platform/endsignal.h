#pragma once
// An unattended program ended by SIGTERM or SIGHUP says so in one line on
// standard error before it ends by that signal (a signal ignored when the
// program started, as under nohup, stays ignored). The child it is waiting
// for (a report of the day close) is sent the same signal first, so that no
// part of a run that said it ended goes on unseen.
// Every handler of an end signal is installed through CatchUnlessIgnored.
#include <initializer_list>
#include <string_view>

namespace klv {

// Catches each of `signals` with `handler`, except a signal that was ignored
// when the program started, which stays ignored.
void CatchUnlessIgnored(std::initializer_list<int> signals, void (*handler)(int));

// The line: program + ": terminado por la señal SIGTERM" (or SIGHUP) + `after`.
// A child this program is waiting for gets the signal first.
void SayWhenEndedBySignal(std::string_view program, std::string_view after);

// The child this program is waiting for (0 when none), set while it runs.
void SetWaitedChild(int pid);

}  // namespace klv
