// TALVIX's main program: start-up, the dialogue, the report in its order,
// the normal end and the error exit.
#include "printout/talvix.hpp"

#include <memory>
#include <string>

#include "files/files.hpp"
#include "stages.hpp"

namespace talvix {

namespace {

Flow startUp(Run& run) {
  run.errval.ref().fill(' ');
  run.nunexp = 0;
  run.open = OpenFiles{};
  files::IPRCR(IDENT, run.errval);
  if (afterCall(run) != Flow::Next) return Flow::PassedOn;
  plat::outFree("  ");
  plat::outFree("  ");
  return Flow::Next;
}

// The PRINT file closed and kept.
Flow finish(Run& run) {
  files::CLSEQ(PRINT_UNIT, "keep", run.errval);
  if (afterCall(run) != Flow::Next) return Flow::PassedOn;
  run.open.print.closed();
  plat::outFmt("");
  plat::outFmt(" File: " + std::string(run.full()) + " completed.");
  plat::outFmt("");
  return Flow::Next;
}

Flow steps(Run& run) {
  Flow f = startUp(run);
  if (f == Flow::Next) f = askSolution(run);
  if (f == Flow::Next) f = readSolution(run);
  if (f == Flow::Next) f = askPrint(run);
  if (f == Flow::Next) f = askHeading(run);
  if (f == Flow::Next) f = askDecimals(run);
  if (f == Flow::Next) f = writeReport(run);
  if (f == Flow::Next) f = writeTables(run);
  if (f == Flow::Next) f = finish(run);
  return f;
}

}  // namespace

int errorExit(Run& run, Flow how) {
  files::errorExitCleanup("TALVIX", how == Flow::Own ? dialogue::Flow::Own : dialogue::Flow::PassedOn, {&run.open.solution, &run.open.print},
                          run.errval);
  return plat::EXIT_NORMAL;
}

int talvixMain() {
  auto run = std::make_unique<Run>();
  if (const Flow f = steps(*run); f != Flow::Next) return errorExit(*run, f);
  return plat::EXIT_NORMAL;
}

}  // namespace talvix
