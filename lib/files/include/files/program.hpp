// What DRUMO and TALVIX share as main programs: the start-up, and the run of
// the steps in order with the error exit after a step that fails.
#pragma once

#include <memory>
#include <string_view>

#include "dialogue/flow.hpp"
#include "platform/platform.hpp"

namespace files {

// The start-up: the error value blanked, the identification kept with its
// start banner (IPRCR), then two blank lines.
dialogue::Flow startUp(std::string_view ident, plat::TextRef errval);

// A whole run: a new run state (on the heap), then the steps in order; after
// a step that does not end with Flow::Next, the error exit. Returns the exit
// status.
template <class Run, class Steps>
int runProgram(const Steps& steps, int (*errorExit)(Run&, dialogue::Flow)) {
  const auto run = std::make_unique<Run>();
  if (const dialogue::Flow f = dialogue::runSteps(*run, steps); dialogue::failed(f))
    return errorExit(*run, f);
  return plat::EXIT_NORMAL;
}

}  // namespace files
