// POSVC: finds a solution column by its column key record, reading forward
// only: variable records are passed over, unwanted columns skipped whole.
#include "dialogue/errors.hpp"
#include "files/layouts.hpp"
#include "printout/printout.hpp"

namespace talvix {

void POSVC(int32 unit, int32 variable, int32 component, std::string_view tag, TextRef tagbuf,
           TextRef errval) {
  dialogue::TSTEQI(static_cast<int32>(tag.size()), tagbuf.len(), "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("POSVC ", errval);
  for (;;) {
    // the next key record; anything else ends the search
    int32 var = 0;
    int32 comp = 0;
    if (files::readKeyRecord(unit, tagbuf, var, comp) != 0) break;
    dialogue::TSTEQC(tagbuf, tag, "E 2 120", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("POSVC ", errval);
    if (var == variable && comp == component) return;
    if (comp == 0) continue;  // a variable record: no array follows
    SKARB(unit, 1, tag, tagbuf, errval);
    if (dialogue::failed(errval)) return dialogue::passOn("POSVC ");
  }

  // not found
  plat::outFree(" ?? while searching unit number: ", unit);
  plat::outFree(" unable to find variable number ", variable);
  plat::outFree(" component number ", component);
  errval.assign("E--TYPE: 6");
  dialogue::ownError("POSVC ", errval);
}

}  // namespace talvix
