// Typed file names, their opening with a suffix, the set-choice menu and
// reals typed at the terminal, for DRUMO's stage 1.
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/menus.hpp"
#include "files/creation.hpp"
#include "stage1.hpp"

namespace drumo {

Flow typeName(Run& run, TypedName& typed) {
  typed.read(run.errval);
  return afterCall(run.errval);
}

// A refused open still returns Flow::Next as long as no error value is set, so the caller has to
// test opened as well as the Flow.
Flow openTyped(Run& run, int32 unit, const TypedName& typed, std::string_view suffix,
               std::string_view status, std::string_view kind, bool& opened) {
  run.fileNames.full.assign(typed.view(), suffix);
  files::OPNPCR(unit, run.fileNames.full.view(), status, "unformatted", kind, opened, run.nunexp,
                MAX_UNEXPECTED, run.errval);
  return afterCall(run.errval);
}

Flow nameAndOpen(Run& run, const std::function<void()>& question, TypedName& typed, int32 unit,
                 std::string_view suffix, std::string_view status, std::string_view kind) {
  // The loop cannot run forever: empty names are counted by reask and failed opens by OPNPCR, both
  // in run.nunexp against MAX_UNEXPECTED.
  for (bool opened = false; !opened;) {
    question();
    if (Flow f = typeName(run, typed); failed(f)) return f;
    // Tested before openTyped, which would otherwise try to open a file named by the suffix alone.
    if (typed.length == 0) {
      if (Flow f = reask(run, Reask::Short); failed(f)) return f;
      continue;
    }
    if (Flow f = openTyped(run, unit, typed, suffix, status, kind, opened); failed(f))
      return f;
  }
  return Flow::Next;
}

Flow chooseSet(Run& run, std::string_view kind, std::string_view tobe, std::string_view letters,
               ComponentSet& avail, ComponentSet& chosen, int32& total) {
  Model& m = run.model;
  // Scratch space for this one choice; the results leave through avail, chosen and total.
  Array1<int32, WORK_SIZE> work;
  dialogue::CHSBST(kind, tobe, letters, m.nvar, plat::textArray(m.names), m.lengths, MMAXLIST,
                   "MMAXLIST", avail.count, avail.nlist, avail.list, chosen.count, chosen.nlist,
                   chosen.list, total, WORK_SIZE, work, LIST_LINE_LENGTH, run.errval);
  return afterCall(run.errval);
}

Flow typeReals(Run& run, plat::Span1<float> values, bool& again) {
  again = false;
  const plat::ReadStatus st = dialogue::terminalReals(values, run.errval);
  // The error value is tested before the read status, so a failure ends here instead of being
  // asked again.
  if (failed(run.errval)) return Flow::Own;
  if (st == plat::ReadStatus::Ok) return Flow::Next;
  // Set before reask, whose Flow::Next looks the same to the caller as a successful read.
  again = true;
  return reask(run, Reask::Short);
}

}  // namespace drumo
