#include "platform/endsignal.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace klv {
namespace {

// Made before the signal comes: the handler only writes them.
std::string gTermLine, gHupLine;
volatile sig_atomic_t gWaitedChild = 0;

void sayAndEnd(int sig) {
  const std::string& line = sig == SIGTERM ? gTermLine : gHupLine;
  if (gWaitedChild > 0) ::kill(static_cast<pid_t>(gWaitedChild), sig);
  (void)!::write(STDERR_FILENO, line.data(), line.size());
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
  ::raise(sig);
}

}  // namespace

void CatchUnlessIgnored(std::initializer_list<int> signals, void (*handler)(int)) {
  for (int sig : signals) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

void SetWaitedChild(int pid) { gWaitedChild = pid; }

void SayWhenEndedBySignal(std::string_view program, std::string_view after) {
  const std::string head = std::string(program) + ": terminado por la señal ";
  gTermLine = head + "SIGTERM" + std::string(after) + "\n";
  gHupLine = head + "SIGHUP" + std::string(after) + "\n";
  CatchUnlessIgnored({SIGTERM, SIGHUP}, sayAndEnd);
}

}  // namespace klv
