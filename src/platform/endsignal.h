#pragma once
// An unattended program ended by SIGTERM or SIGHUP says so in one line on
// standard error before it ends by that signal (a signal ignored when the
// program started, as under nohup, stays ignored).
#include <string_view>

namespace klv {

// The line: program + ": terminado por la señal SIGTERM" (or SIGHUP) + `after`.
void SayWhenEndedBySignal(std::string_view program, std::string_view after);

}  // namespace klv
