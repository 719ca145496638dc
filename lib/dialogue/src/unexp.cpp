// The count of unexpected answers, and the stop at end of terminal input.
#include "dialogue/errors.hpp"

namespace dialogue {

void UNEXP(int32& nunexp, int32 maxunx, TextRef errval) {
  nunexp = plat::addChecked(nunexp, 1);
  if (nunexp > maxunx) {
    plat::outFree("  ");
    plat::outFree(" **STOP because the number of unexpected answers");
    plat::outFree(" has exceeded ", maxunx);
    errval.assign("E");
  }
}

void reportEndOfInput(TextRef errval) {
  plat::outFmt("");
  plat::outFmt("   **STOP since end of file reached during");
  plat::outFree("    a read statement from default input unit *.");
  errval.assign("E--END OF FILE DURING READ");
}

}  // namespace dialogue
