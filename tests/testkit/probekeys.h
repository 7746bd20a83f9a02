#pragma once
// A key script that calls a probe at every key wait, before the key is taken,
// for tests that look at the screen or the data directory while the program waits.
#include <functional>

#include "platform/keys.h"

namespace klv::test {

class ProbeKeys : public KeySource {
 public:
  std::function<void()> probe;
  ScriptedKeys script;
  Key waitKey() override {
    if (probe) probe();
    return script.waitKey();
  }
};

}  // namespace klv::test
