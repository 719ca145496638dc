// RDVARS: finds the vector-variable table block and reads the names and the
// lengths, checking their counts and each length against its capacity.
#include "dialogue/errors.hpp"
#include "files/model.hpp"
#include "files/sequential.hpp"

namespace files {

void RDVARS(int32 unit, int32 capvars, std::string_view capvarsname, int32 caplen,
            std::string_view caplenname, int32& nvars, TextArray names, Span1<int32> lengths,
            std::string_view tag, TextRef tagbuf, TextRef errval) {
  // the block, its names and lengths
  int32 nlengths = 0;
  POSFIL(unit, "VARS", tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("RDVARS");
  R1C1BD(unit, capvars, capvarsname, names, 1, nvars, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("RDVARS");
  R1I1BD(unit, capvars, capvarsname, lengths, 1, nlengths, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("RDVARS");
  dialogue::TSTEQI(nvars, nlengths, "E 2 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("RDVARS", errval);

  // each length within its capacity, and not negative
  for (int32 i = 1; i <= nvars; ++i) {
    if (lengths(i) > caplen) {
      dialogue::reportCapacityStop(caplenname, lengths(i));
      plat::outFree(" Vector: ", names(i), " has length: ", lengths(i));
      plat::outFree("  ");
      errval.assign("E--TYPE: 3");
      return dialogue::ownError("RDVARS", errval);
    }
    dialogue::TSTLEI(0, lengths(i), "E 2 120", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("RDVARS", errval);
  }
}

}  // namespace files
