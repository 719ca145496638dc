// DRUMO's error exit: its trace line, then the open files closed in order,
// input files kept and output files deleted; the run ends with status 0.
#include "files/exitfiles.hpp"
#include "stages.hpp"

namespace drumo {

int errorExit(Run& run, Flow how) {
  OpenFiles& f = run.open;
  files::errorExitCleanup("DRUMO ", how,
                          {&f.solution, &f.equations, &f.scratch, &f.old, &f.saved, &f.shocks},
                          run.errval);
  return plat::EXIT_NORMAL;
}

}  // namespace drumo
