// POSFIL: finds a block by its label, reading the first bytes of each record
// into the caller's buffer from the current position, once around from the
// start at the end of the file; leaves the file after the header record.
#include "dialogue/errors.hpp"
#include "files/sequential.hpp"

namespace files {

void POSFIL(int32 unit, std::string_view label, TextRef buffer, TextRef errval) {
  dialogue::TSTEQI(static_cast<int32>(label.size()), buffer.len(), "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("POSFIL", errval);
  bool wrapped = false;
  for (;;) {
    // the first bytes of the next record
    RecordReader rec(unit);
    rec.text(buffer);
    const int32 st = rec.finish();
    if (st == 0) {
      if (buffer.view() == label) return;
      continue;
    }
    if (st > 0) {
      reportReadFailure(unit, st, errval);
      return dialogue::ownError("POSFIL", errval);
    }
    // end of file: once more from the start
    if (!wrapped) {
      if (rewindFile(unit) != 0) plat::fatal("rewind failed during a block search");
      wrapped = true;
      continue;
    }
    plat::outFree(" ?? while searching unit number: ", unit);
    plat::outFree(" unable to find header: ", label);
    plat::outFree(" CHAR= ", label);
    plat::outFree(" UNIT= ", unit);
    errval.assign("E--TYPE: 5");
    return dialogue::ownError("POSFIL", errval);
  }
}

}  // namespace files
