// DRUMO's error exit: its trace line and the clean-up of the open files.
#include "dialogue/errors.hpp"
#include "stages.hpp"

namespace drumo {

int errorExit(Run& run, Flow how) {
  if (how == Flow::Own) {
    dialogue::PERETM("DRUMO ", run.errval);
  } else {
    dialogue::PERET("DRUMO ");
  }
  files::closeOnErrorExit({&run.open.solution, &run.open.equations, &run.open.scratch,
                           &run.open.old, &run.open.saved, &run.open.shocks},
                          run.errval);
  return plat::EXIT_NORMAL;
}

}  // namespace drumo
