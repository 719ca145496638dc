// DRUMO's main program: start-up, the stages in order, the normal end and
// the error exit.
#include "simulation/drumo.hpp"

#include <memory>

#include "dialogue/dialogue.hpp"
#include "files/files.hpp"

namespace drumo {

namespace {

// How a stage ended.
enum class Flow { Next, PassedOn, Own };

// Trace line, clean-up of the open files, end of the run.
int errorExit(Run& run, Flow how) {
  if (how == Flow::Own) {
    dialogue::PERETM("DRUMO ", run.errval);
  } else {
    dialogue::PERET("DRUMO ");
  }
  return plat::EXIT_NORMAL;
}

Flow startUp(Run& run) {
  run.nunexp = 0;
  run.errval.ref().fill(' ');
  run.open = OpenFiles{};
  files::IPRCR(IDENT, run.errval);
  if (dialogue::failed(run.errval)) return Flow::PassedOn;
  plat::outFree("  ");
  plat::outFree("  ");
  return Flow::Next;
}

}  // namespace

int drumoMain() {
  auto run = std::make_unique<Run>();
  if (const Flow f = startUp(*run); f != Flow::Next) return errorExit(*run, f);
  plat::outFree("  ");
  return plat::EXIT_NORMAL;
}

}  // namespace drumo
