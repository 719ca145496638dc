// Start and end of a run.
#include "platform/process.hpp"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/fatal.hpp"
#include "platform/output.hpp"
#include "platform/units.hpp"

namespace plat {

namespace {
void onBreak(int /*sig*/) { _exit(EXIT_BREAK); }
}  // namespace

void startRun() {
  std::signal(SIGINT, onBreak);
  std::signal(SIGPIPE, SIG_IGN);
}

void endRun(int status) {
  finishTerminalLine();
  closeAllUnits();
  std::exit(status);
}

}  // namespace plat
