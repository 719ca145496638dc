// WRPTR: writes a component set as a block: the header record with its
// label, then the counts and the used list entries as tagged integer arrays.
#include "dialogue/errors.hpp"
#include "files/compsets.hpp"
#include "files/headed.hpp"

namespace files {

void WRPTR(int32 unit, std::string_view label, std::string_view tag, int32 budget, int32 nvar,
           int32 cntcap, Span1<const int32> cnt, int32 nlist, int32 listcap,
           Span1<const int32> list, TextRef errval) {
  dialogue::TSTLEI(nlist, listcap, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("WRPTR ", errval);
  dialogue::TSTLEI(1, nvar, "E 1 120", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("WRPTR ", errval);
  dialogue::TSTLEI(nvar, cntcap, "E 1 130", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("WRPTR ", errval);
  writeHeaderRecord(unit, label);
  WR1I1B(unit, cntcap, cnt, 1, nvar, budget, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("WRPTR ");
  WR1I1B(unit, listcap, list, 1, nlist, budget, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("WRPTR ");
}

}  // namespace files
