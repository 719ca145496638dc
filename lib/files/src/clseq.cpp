// CLSEQ: rewinds and closes a unit, keeping or deleting its file; a pending
// error mark of the caller survives a successful close.
#include "dialogue/helpers.hpp"
#include "files/sequential.hpp"

namespace files {

void CLSEQ(int32 unit, std::string_view status, TextRef errval) {
  // only failures of this call count below
  const char pending = errval.len() >= 1 ? errval(1) : ' ';
  if (errval.len() >= 1) errval(1) = ' ';

  // classify the status
  bool keep = false;
  bool remove = false;
  dialogue::ICCHEQ(status, "keep", keep, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("CLSEQ ");
  dialogue::ICCHEQ(status, "delete", remove, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("CLSEQ ");
  if (!keep && !remove) {
    plat::outFree(" ??error in ", "CLSEQ ");
    plat::outFree(" STATUS = ", status);
    errval.assign("EE - TYPE: 1");
    return dialogue::ownError("CLSEQ ", errval);
  }

  // rewind, then close
  const auto fail = [&](std::string_view what, int32 st, std::string_view text) {
    plat::outFree(what, unit, " in ", "CLSEQ ");
    plat::outFree("     (IOSTAT value is: ", st, ".)");
    errval.assign(text);
    dialogue::ownError("CLSEQ ", errval);
  };
  int32 st = plat::rewindUnit(unit);
  if (st != 0) return fail(" Error rewinding unit: ", st, "EE - Error rewinding unit");
  st = plat::closeUnit(unit, remove);
  if (st != 0) return fail(" Error closing unit: ", st, "EE - Error closing unit.");
  if (errval.len() >= 1) errval(1) = pending;
}

}  // namespace files
