// TALVIX's main program: the start-up, the dialogue and the report in their
// order and the normal end, or the error exit.
#include "printout/talvix.hpp"

#include <string>

#include "files/program.hpp"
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

int talvixMain() { return files::runProgram(STEPS, errorExit); }

}  // namespace talvix
