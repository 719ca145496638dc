// RPTRD: finds a component set's block and reads its counts and list,
// checking them against the vector variables' lengths: counts within the
// lengths, list entries within their variable and accounted for exactly.
#include "dialogue/errors.hpp"
#include "files/compsets.hpp"
#include "files/headed.hpp"
#include "files/sequential.hpp"

namespace files {

namespace {

// Entries of variable i not strictly rising: a warning, one per pair.
void warnNotRising(int32 i, Span1<const int32> entries, int32 count) {
  for (int32 j = 1; j < count; ++j) {
    if (entries(j) < entries(j + 1)) continue;
    plat::outFree("  ");
    plat::outFree(" **WARNING IN ", "RPTRD ");
    plat::outFree(" Components in list for variable number: ", i);
    plat::outFree(" are not in strictly increasing order.");
    plat::outFree(" When J= ", j, " N3= ", entries(j), " and N4= ", entries(j + 1));
    plat::outFree("  ");
  }
}

}  // namespace

void RPTRD(int32 unit, std::string_view label, int32 nvar, Span1<const int32> len,
           Span1<int32> cnt, int32& nlist, int32 listcap, std::string_view capname,
           Span1<int32> list, std::string_view tag, TextRef tagbuf, TextRef errval) {
  // check the arguments
  dialogue::TSTLEI(1, nvar, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);
  dialogue::TSTEQI(static_cast<int32>(tag.size()), tagbuf.len(), "E 1 130", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);

  // the block: counts, then the list
  int32 ncnt = 0;
  POSFIL(unit, label, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("RPTRD ");
  RD1I1B(unit, nvar, cnt, 1, ncnt, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("RPTRD ");
  dialogue::TSTEQI(ncnt, nvar, "E 2 150", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);
  R1I1BD(unit, listcap, capname, list, 1, nlist, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("RPTRD ");
  dialogue::TSTLEI(nlist, listcap, "E 3 160", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);

  // each count within its variable
  for (int32 i = 1; i <= nvar; ++i) {
    dialogue::TSTLEI(0, cnt(i), "E 2 210", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);
    dialogue::TSTLEI(cnt(i), len(i), "E 2 220", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);
  }

  // the list, variable by variable for those taken in part
  int32 pos = 0;
  for (int32 i = 1; i <= nvar; ++i) {
    const int32 c = cnt(i);
    if (c == 0 || c == len(i)) continue;
    dialogue::TSTLEI(pos + c, nlist, "E 4 230", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);
    for (int32 k = 1; k <= c; ++k) {
      dialogue::TSTLEI(1, list(pos + k), "E 2 230", errval);
      if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);
      dialogue::TSTLEI(list(pos + k), len(i), "E 2 240", errval);
      if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);
    }
    warnNotRising(i, list.from(pos + 1), c);
    pos += c;
  }
  dialogue::TSTEQI(pos, nlist, "E 4 240", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("RPTRD ", errval);
}

}  // namespace files
