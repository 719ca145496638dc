// DRUMO's main program: start-up, the stages in order and the normal end.
#include "simulation/drumo.hpp"

#include <memory>

#include "dialogue/dialogue.hpp"
#include "files/files.hpp"
#include "stages.hpp"

namespace drumo {

namespace {

Flow startUp(Run& run) {
  run.nunexp = 0;
  run.errval.ref().fill(' ');
  run.open = OpenFiles{};
  files::IPRCR(IDENT, run.errval);
  if (failed(run)) return Flow::PassedOn;
  plat::outFree("  ");
  plat::outFree("  ");
  return Flow::Next;
}

// Each stage runs only while f is still Next; the first other value skips the remaining stages and
// reaches the caller unchanged.
Flow stages(Run& run) {
  Flow f = startUp(run);
  if (f == Flow::Next) f = stage1Environment(run);
  if (f == Flow::Next) f = stage1Shocks(run);
  if (f == Flow::Next) f = stage2(run);
  if (f == Flow::Next) f = stage3(run);
  if (f == Flow::Next) f = stage4(run);
  // OldLU is a success that has to bypass stage 4, so it becomes Next only here, after that test,
  // to let stage 5 run.
  if (f == Flow::OldLU) f = Flow::Next;
  if (f == Flow::Next) f = stage5(run);
  return f;
}

}  // namespace

int drumoMain() {
  // Run holds all the large arrays by value, so it is kept off the stack.
  auto run = std::make_unique<Run>();
  if (const Flow f = stages(*run); f != Flow::Next) return errorExit(*run, f);
  plat::outFree("  ");
  return plat::EXIT_NORMAL;
}

}  // namespace drumo
