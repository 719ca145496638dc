// DRUMO's stage 1, first half: the EQUATIONS file read whole, the new
// SOLUTION file created and left open, the economic environment chosen anew
// or taken from an old file and tested against the number of equations, and
// the environment saved when the user asks for it.
#include <string>

#include "dialogue/answers.hpp"
#include "files/compsets.hpp"
#include "files/model.hpp"
#include "files/sequential.hpp"
#include "stage1.hpp"

namespace drumo {

namespace {

using files::layout::EQUATIONS_SUFFIX;
using files::layout::SOLUTION_SUFFIX;

// The EQUATIONS file: its name until one opens, then the whole file read,
// the model shown and the file closed.
Flow equationsFile(Run& run) {
  const auto question = [] {
    plat::outFmt("");
    plat::outFmt("  Input the full name (excluding suffix) of the EQUATIONS file");
    plat::outFmt("   you wish to use.");
    plat::outFmt("   (The suffix '" + std::string(EQUATIONS_SUFFIX) +
                 "' will be appended automatically to your input.)");
  };
  if (Flow f = nameAndOpen(run, question, run.fileNames.equations, EQUATIONS_UNIT, EQUATIONS_SUFFIX,
                           "old", "EQUATIONS");
      failed(f))
    return f;
  run.open.equations.opened();

  // the whole file, then the model shown
  files::RDEQ4(EQUATIONS_UNIT, MMTVECTNAME, "MMTVECTNAME", MMAXLENVECT, "MMAXLENVECT", MMTENDOG,
               "MMTENDOG", LLICN, "LLICN", LLIRN, "LLIRN", MMTCOL, "MMTCOL", 1, 1, run.model.name,
               run.model.version, run.model.identifier, run.model.nvar,
               plat::textArray(run.model.names), run.model.lengths, run.matrix.neq,
               run.matrix.TOTNZ, run.matrix.A, run.matrix.IRN, run.matrix.TNUMCOL,
               run.matrix.COLPTR, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::TMODEL(plat::TERMINAL, run.model.name, run.model.version, run.model.identifier,
                run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  run.open.equations.closeKept(run.errval);
  return afterCall(run.errval);
}

// The new SOLUTION file, created with its creation block; it stays open to
// the end of the run.
Flow solutionFile(Run& run) {
  const auto question = [] {
    plat::outFmt("");
    plat::outFmt(" Type in the full name of the new SOLUTION (" + std::string(SOLUTION_SUFFIX) +
                 ") file to ");
    plat::outFmt("  be created.");
  };
  if (Flow f = nameAndOpen(run, question, run.fileNames.solution, SOLUTION_UNIT, SOLUTION_SUFFIX,
                           "new", "SOLUTION");
      failed(f))
    return f;
  run.open.solution.opened();
  return Flow::Next;
}

void environmentMenu() {
  plat::outFmt("");
  plat::outFmt("  CHOICE OF ECONOMIC ENVIRONMENT");
  plat::outFmt("");
  plat::outFmt("  Do you wish to make use of an old");
  const auto line = [](std::string_view word, std::string_view suffix, std::string_view letter) {
    plat::outFmt(std::string(word) + " (" + std::string(suffix) + ") file  (if so,  type:    " +
                 std::string(letter) + "    and then RETURN)");
  };
  line("            LU", files::layout::LU_SUFFIX, "l");
  line("   ENVIRONMENT", files::layout::ENVIRONMENT_SUFFIX, "e");
  line("      SOLUTION", files::layout::SOLUTION_SUFFIX, "s");
  plat::outFree("     or none of these?             (type:    n    and then RETURN)");
}

// A new environment: the exogenous components chosen variable by variable
// out of all components.
Flow newEnvironment(Run& run) {
  ComponentSet all;
  for (int32 i = 1; i <= run.model.nvar; ++i) all.count(i) = run.model.lengths(i);
  int32 total = 0;
  return chooseSet(run, " ", "exogenous", "s", all, run.sets.OREX, total);
}

// The number of endogenous components against the number of equations; a
// difference is counted and the environment asked again.
Flow countTest(Run& run, bool& accepted) {
  run.sets.NENDOG = 0;
  for (int32 i = 1; i <= run.model.nvar; ++i)
    run.sets.NENDOG =
        plat::addChecked(run.sets.NENDOG, run.model.lengths(i) - run.sets.OREX.count(i));
  plat::outFree("  ");
  plat::outFree(" Total number of endogenous variables is: ", run.sets.NENDOG);
  accepted = run.sets.NENDOG == run.matrix.neq;
  if (accepted) return Flow::Next;
  plat::outFmt("");
  plat::outFmt("  ?ERROR. Number of endogenous variables");
  plat::outFree("is not equal to number of equations");
  plat::outFree("Total number of equations is: ", run.matrix.neq);
  plat::outFree(" Re-enter choice of economic environment.");
  return reask(run, Reask::CountOnly);
}

// The environment question until an environment passes the count test;
// ORND is then the complement of OREX or the set read from the old file.
Flow economicEnvironment(Run& run) {
  for (;;) {
    environmentMenu();
    dialogue::ANSCK(run.answers.environmentChoice, "lesn", run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
    // an old file rejected before is closed before anything else is opened
    if (run.open.old.isOpen()) {
      run.open.old.closeKept(run.errval);
      if (failed(run.errval)) return Flow::PassedOn;
    }
    bool accepted = true;
    const Flow chosen = run.answers.environmentChoice(1) == 'n' ? newEnvironment(run)
                                                                : oldEnvironment(run, accepted);
    if (failed(chosen)) return chosen;
    if (!accepted) continue;
    if (Flow f = countTest(run, accepted); failed(f)) return f;
    if (accepted) break;
  }
  if (run.answers.environmentChoice(1) != 'n') return Flow::Next;
  Sets& s = run.sets;
  Array1<int32, WORK_SIZE> work;
  files::OPPTR(run.model.nvar, run.model.lengths, s.OREX.count, s.OREX.nlist, s.OREX.list, MMAXLIST,
               WORK_SIZE, s.ORND.count, s.ORND.nlist, s.ORND.list, work, run.errval);
  return afterCall(run.errval);
}

}  // namespace

Flow stage1Environment(Run& run) {
  if (Flow f = equationsFile(run); failed(f)) return f;
  if (Flow f = solutionFile(run); failed(f)) return f;
  if (Flow f = economicEnvironment(run); failed(f)) return f;
  return saveEnvironment(run);
}

}  // namespace drumo
