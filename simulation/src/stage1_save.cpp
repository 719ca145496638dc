// DRUMO saves the economic environment: the save question, whose letters
// depend on where the environment came from, then the ENVIRONMENT file
// (written and closed) and the LU file (its first blocks written, left open
// on unit 8 for stage 4), each created on unit 8 under a typed name.
#include <string>

#include "dialogue/answers.hpp"
#include "files/compsets.hpp"
#include "files/model.hpp"
#include "stage1.hpp"

namespace drumo {

namespace {

using files::layout::ENVIRONMENT_SUFFIX;
using files::layout::LU_SUFFIX;

// The question; after an old LU file only an ENVIRONMENT file can be saved,
// after an old ENVIRONMENT file only an LU file.
Flow saveQuestion(Run& run) {
  std::string_view choices = "lebn";
  plat::outFmt("");
  if (run.answers.environmentChoice(1) == 'l' || run.answers.environmentChoice(1) == 'e') {
    const bool lu = run.answers.environmentChoice(1) == 'e';
    plat::outFmt(" Do you wish to save an " + std::string(lu ? "LU" : "ENVIRONMENT") + " (" +
                 std::string(lu ? LU_SUFFIX : ENVIRONMENT_SUFFIX) + ") file?");
    plat::outFree("  If so, type:    " + std::string(lu ? "l" : "e") + "    and RETURN.");
    plat::outFree("  If not, type:   n    and RETURN.");
    choices = lu ? "ln" : "en";
  } else {
    plat::outFmt("  Do you wish to save an");
    plat::outFree("  LU (", LU_SUFFIX, ") file              (if so, type:   l   ", "and RETURN)");
    plat::outFree("  or an ENVIRONMENT (", ENVIRONMENT_SUFFIX, ") file      (type:   e   ",
                  "and RETURN)");
    plat::outFree("  or both of these?                  (type:   b   ", "and RETURN)");
    plat::outFree("  or neither of these?               (type:   n   ", "and RETURN)");
  }
  dialogue::ANSCK(run.answers.saveChoice, choices, run.errval);
  return afterCall(run.errval);
}

// The blocks MODL, VARS, OREX and ORND at the current position of unit 8.
Flow writeEnvironment(Run& run) {
  files::writeModelBlock(SAVED_UNIT, run.model.name, run.model.version, run.model.identifier);
  files::WRVARS(SAVED_UNIT, MMTVECTNAME, run.model.nvar, plat::textArray(run.model.names),
                run.model.lengths, NUMBER_BUDGET, TEXT_BUDGET, files::layout::TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  for (const ComponentSet* set : {&run.sets.OREX, &run.sets.ORND}) {
    files::WRPTR(SAVED_UNIT, set == &run.sets.OREX ? files::layout::OREX : files::layout::ORND,
                 files::layout::TAG, NUMBER_BUDGET, run.model.nvar, MMTVECTNAME, set->count,
                 set->nlist, MMAXLIST, set->list, run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
  }
  return Flow::Next;
}

}  // namespace

Flow saveEnvironment(Run& run) {
  if (Flow f = saveQuestion(run); failed(f)) return f;
  while (run.answers.saveChoice(1) != 'n') {
    const bool lu = run.answers.saveChoice(1) == 'l';
    const std::string_view suffix = lu ? LU_SUFFIX : ENVIRONMENT_SUFFIX;

    // the name, until the file is created
    const auto question = [lu, suffix] {
      plat::outFmt("");
      plat::outFmt(" Type in the full name of the " + std::string(lu ? "LU" : "ENVIRONMENT") +
                   " (" + std::string(suffix) + ") file" + " to be saved.");
    };
    if (Flow f = nameAndOpen(run, question, run.fileNames.saved, SAVED_UNIT, suffix, "new", " ");
        failed(f))
      return f;
    run.open.saved.setSuffix(suffix);
    run.open.saved.opened();

    // the environment's blocks; an LU file stays open for stage 4
    if (Flow f = writeEnvironment(run); failed(f)) return f;
    if (lu) break;
    run.open.saved.closeKept(run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
    reportRetained("ENVIRONMENT", ENVIRONMENT_SUFFIX, run.fileNames.full.view());
    if (run.answers.saveChoice(1) != 'b') break;
    run.answers.saveChoice = "l";
  }
  return Flow::Next;
}

}  // namespace drumo
