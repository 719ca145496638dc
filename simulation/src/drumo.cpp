// DRUMO's main program: the start-up, the stages in order and the normal
// end, or the error exit.
#include "simulation/drumo.hpp"

#include "files/program.hpp"
#include "stages.hpp"

namespace drumo {

namespace {

Flow startUp(Run& run) { return files::startUp(IDENT, run.errval); }

Flow finish(Run& /*run*/) {
  plat::outFree("  ");
  return Flow::Next;
}

using Step = Flow (*)(Run&);
constexpr Step STEPS[] = {startUp, stage1Environment, stage1Shocks, stage2, stage3,
                          stage4,  stage5,            finish};

}  // namespace

int drumoMain() { return files::runProgram(STEPS, errorExit); }

}  // namespace drumo
