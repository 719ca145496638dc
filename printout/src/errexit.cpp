// TALVIX's error exit: its trace line, then the open files closed in order,
// the SOLUTION file kept and an incomplete PRINT file deleted; the run ends
// with status 0.
#include "files/exitfiles.hpp"
#include "stages.hpp"

namespace talvix {

int errorExit(Run& run, Flow how) {
  OpenFiles& f = run.open;
  files::errorExitCleanup("TALVIX", how, {&f.solution, &f.print}, run.errval);
  return plat::EXIT_NORMAL;
}

}  // namespace talvix
