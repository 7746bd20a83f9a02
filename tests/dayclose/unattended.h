#pragma once
// A context with no one at the terminal, as when the POS starts the day close.
#include <memory>
#include <sstream>

#include "platform/context.h"
#include "testkit/bench.h"

namespace klv::test {

struct Unattended {
  // keys: no one's unless given.
  explicit Unattended(KeySource* given = nullptr) : keys(given ? *given : noKeys) {}
  TempDir dir;
  Paths paths = Paths::under(dir.path());
  std::unique_ptr<VideoMemory> video = VideoMemory::createPrivate();
  NoKeys noKeys;
  KeySource& keys;
  CapturePrinter printer;
  FixedClock clock{DateTime{2026, 3, 6, 2, 0, 0}};
  FakeProcessRunner processes;
  std::ostringstream log;
  ProgramContext ctx{paths, *video, keys, printer, clock, processes, log};
};

}  // namespace klv::test
