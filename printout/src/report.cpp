// The PRINT file up to its result tables: the head, the SOLUTION file's
// creation account (after which the SOLUTION file is closed), the details of
// the old solution, the economic environment and the shocks relevant to the
// tables on a page of their own.
#include <string>

#include "dialogue/errors.hpp"
#include "files/creation.hpp"
#include "files/sequential.hpp"
#include "printout/printout.hpp"
#include "stages.hpp"

namespace talvix {

namespace {

void writeHead() {
  plat::unitFree(PRINT_UNIT, "  ");
  plat::unitFmt(PRINT_UNIT, "");
  plat::unitFmt(PRINT_UNIT, " " + std::string(16, ' ') + "QUARBEL SOFTWARE");
  plat::unitFree(PRINT_UNIT, "  ");
  for (int k = 0; k < 3; ++k) plat::unitFmt(PRINT_UNIT, "");
  plat::unitFmt(PRINT_UNIT,
                "  ***************   DETAILS OF THE OLD SOLUTION FILE   ***************");
  plat::unitFmt(PRINT_UNIT, "");
}

}  // namespace

Flow writeReport(Run& run) {
  // the head and the SOLUTION file's creation
  writeHead();
  files::RWCRE(SOLUTION_UNIT, PRINT_UNIT, "u", "SOLUTION", run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::CLSEQ(SOLUTION_UNIT, "keep", run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  run.open.solution.closed();

  // the details and the environment
  const OldSolution& old = run.old;
  const std::string solutionName =
      std::string(run.fileNames.solution.view()) + std::string(files::layout::SOLUTION_SUFFIX);
  TY1SL4(PRINT_UNIT, solutionName, old.model.name, old.model.version, old.model.identifier, MMDESC,
         old.NUMDESC, plat::textArray(run.old.description), old.U, old.individualFlag,
         old.cumulativeFlag, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  TY2SL4(PRINT_UNIT, old.model.nvar, plat::textArray(run.old.model.names), old.model.lengths.span(),
         MMAXLIST, old.individualFlag, old.cumulativeFlag, old.OREX, old.ORND, old.SHCK, old.nshock,
         old.shocks.span(), old.INEX, old.INND, old.CMND, LINE_WIDTH, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;

  // the shocks of the printed columns, or all of them for the cumulative
  // column
  const bool individual = run.chosen.kind == "i";
  PRSHCK(PRINT_UNIT, 1, " SHOCKS RELEVANT TO THE PRINT-OUT BELOW",
         individual ? "   " : " THE RESULTS BELOW ARE CUMULATIVE EFFECTS OF ALL SHOCKS ABOVE.",
         old.model.nvar, plat::textArray(run.old.model.names), old.model.lengths.span(), old.SHCK,
         MMAXLIST, individual ? run.printedColumns : old.SHCK, old.nshock, old.shocks.span(), 58,
         run.errval);
  return afterCall(run.errval);
}

}  // namespace talvix
