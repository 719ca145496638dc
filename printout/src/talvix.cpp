// TALVIX's main program: the start-up, the dialogue and the report in their
// order and the normal end, or the error exit.
#include "printout/talvix.hpp"

#include <memory>
#include <string>

#include "files/identification.hpp"
#include "files/sequential.hpp"
#include "stages.hpp"

namespace talvix {

namespace {

Flow startUp(Run& run) { return files::startUp(IDENT, run.errval); }

// The PRINT file closed and kept.
Flow finish(Run& run) {
  files::CLSEQ(PRINT_UNIT, "keep", run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  run.open.print.closed();
  plat::outFmt("");
  plat::outFmt(" File: " + std::string(run.fileNames.full.view()) + " completed.");
  plat::outFmt("");
  return Flow::Next;
}

using Step = Flow (*)(Run&);
constexpr Step STEPS[] = {startUp,    askSolution, readSolution, askPrint, askHeading,
                          askDecimals, writeReport, writeTables,  finish};

}  // namespace

int talvixMain() {
  auto run = std::make_unique<Run>();
  if (const Flow f = dialogue::runSteps(*run, STEPS); failed(f)) return errorExit(*run, f);
  return plat::EXIT_NORMAL;
}

}  // namespace talvix
