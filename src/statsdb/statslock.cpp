/*
 * Takes the lock on the data directory and returns it to the caller, trying again about every 50
 * ms behind a screen notice while another program has it.
 */
#include "statsdb/statslock.h"

#include <thread>

#include "shared/frame.h"
#include "shared/screencopy.h"

namespace klv {

DirectoryLock HoldStatisticsDatabase(ProgramContext& ctx, std::string_view program) {
  // A free lock returns here, before the screen is touched.
  if (auto held = DirectoryLock::tryAcquire(ctx.paths.data)) return std::move(*held);
  const auto deadline = std::chrono::steady_clock::now() + DirectoryLock::unattendedWait();
  ScreenBufferFields before;
  SaveScreenToBuffer(ctx.screen, before);
  Screen& s = ctx.screen;
  s.color(16, 15);
  s.printAt(24, 1, "pd...");
  ParkCursor(s);
  for (;;) {
    // Only an unattended run gives up; an interactive one goes on until the lock comes free.
    if (!ctx.interactive() && std::chrono::steady_clock::now() >= deadline) {
      ctx.log << program << ": la base de datos estadística está en uso por otro programa; no se hizo nada\n"
              << std::flush;
      ctx.end(kDatabaseBusyExitStatus);
    }
    ctx.keyPending();  // shows the screen while it waits
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (auto held = DirectoryLock::tryAcquire(ctx.paths.data)) {
      RestoreScreenFromBuffer(s, before);
      return std::move(*held);
    }
  }
}

}  // namespace klv
