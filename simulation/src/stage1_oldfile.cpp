// DRUMO's economic environment from an old LU, ENVIRONMENT or SOLUTION file:
// the file named and opened on unit 19, its model tested against the
// EQUATIONS file's, and the OREX and ORND sets read. An old LU file stays
// open for the pivot threshold and the stored factors; the others are closed.
#include <string>

#include "dialogue/answers.hpp"
#include "files/compat.hpp"
#include "files/compsets.hpp"
#include "files/model.hpp"
#include "stage1.hpp"

namespace drumo {

namespace {

struct OldKind {
  std::string_view suffix;
  std::string_view word;
};

OldKind oldKind(char choice) {
  switch (choice) {
    case 'l':
      return {files::layout::LU_SUFFIX, "LU"};
    case 'e':
      return {files::layout::ENVIRONMENT_SUFFIX, "ENVIRONMENT"};
    default:
      return {files::layout::SOLUTION_SUFFIX, "SOLUTION"};
  }
}

}  // namespace

Flow oldEnvironment(Run& run, bool& accepted) {
  const char choice = run.answers.environmentChoice(1);
  const OldKind kind = oldKind(choice);
  accepted = false;

  // the name and the opening
  plat::outFree("  ");
  plat::outFree(" Type in the full name of the old " + std::string(kind.suffix) + " file.");
  if (Flow f = typeName(run, run.fileNames.old); failed(f)) return f;
  if (run.fileNames.old.length == 0) {
    plat::outFmt("");
    plat::outFmt("  ?Error reading input.");
    return reask(run, Reask::Long);
  }
  bool opened = false;
  if (Flow f = openTyped(run, OLD_UNIT, run.fileNames.old, kind.suffix, "old", kind.word, opened);
      failed(f) || !opened)
    return f;
  run.open.old.opened();

  // the old file's model, tested against the EQUATIONS file's
  plat::Text<4> tag;
  files::RMODEL(OLD_UNIT, run.oldModel.name, run.oldModel.version, run.oldModel.identifier, tag,
                run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  plat::outFmt("");
  plat::outFmt("   INFORMATION FROM THE OLD FILE IS AS FOLLOWS:");
  files::TMODEL(plat::TERMINAL, run.oldModel.name, run.oldModel.version, run.oldModel.identifier,
                run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::RDVARS(OLD_UNIT, MMTVECTNAME, "MMTVECTNAME", MMAXLENVECT, "MMAXLENVECT", run.oldModel.nvar,
                plat::textArray(run.oldModel.names), run.oldModel.lengths, files::layout::TAG, tag,
                run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  plat::Text<2> result;
  files::COMPAT(run.model.name, run.model.version, run.model.nvar, plat::textArray(run.model.names),
                run.model.lengths, run.oldModel.name, run.oldModel.version, run.oldModel.nvar,
                plat::textArray(run.oldModel.names), run.oldModel.lengths,
                files::layout::EQUATIONS_SUFFIX, run.fileNames.full.view(),
                run.answers.environmentChoice, result, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (result.view() != "ok") {
    plat::outFmt("");
    plat::outFmt("  Please enter again the choice of economic environment.");
    return reask(run, Reask::CountOnly);
  }

  // the stored environment
  for (ComponentSet* set : {&run.sets.OREX, &run.sets.ORND}) {
    files::RPTRD(OLD_UNIT, set == &run.sets.OREX ? files::layout::OREX : files::layout::ORND,
                 run.oldModel.nvar, run.model.lengths, set->count, set->nlist, MMAXLIST, "MMAXLIST",
                 set->list, files::layout::TAG, tag, run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
  }
  if (choice != 'l') {
    run.open.old.closeKept(run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
  }
  plat::outFmt("");
  plat::outFmt("  Old original exogenous and endogenous description read.");
  accepted = true;
  return Flow::Next;
}

}  // namespace drumo
