// The count of unexpected answers, and the stops for a capacity too small
// and at end of terminal input.
#include <string>

#include "dialogue/errors.hpp"

namespace dialogue {

// Counts first and compares after, so maxunx answers are tolerated: with maxunx 3, the fourth sets
// errval to "E". Control still returns to the caller, which has to test errval.
void UNEXP(int32& nunexp, int32 maxunx, TextRef errval) {
  nunexp = plat::addChecked(nunexp, 1);
  if (nunexp > maxunx) {
    plat::outFree("  ");
    plat::outFree(" **STOP because the number of unexpected answers");
    plat::outFree(" has exceeded ", maxunx);
    errval.assign("E");
  }
}

void reportCapacityStop(std::string_view capname, std::int64_t needed) {
  std::string at = std::to_string(needed);
  // Right-aligns to 12 columns, 7500 getting 8 blanks; the size test keeps the unsigned
  // subtraction from wrapping.
  if (at.size() < 12) at.insert(0, 12 - at.size(), ' ');
  plat::outFree("  ");
  plat::outFree(" **STOP because must increase the parameter ", capname);
  plat::outFree(" to at least ", at);
}

void capacityExceeded(std::string_view capname, int32 needed, std::string_view what,
                      TextRef errval) {
  reportCapacityStop(capname, needed);
  plat::outFree(what, needed);
  plat::outFree("  ");
  // Set here because reportCapacityStop only prints and has no errval.
  errval.assign("E--TYPE: 3");
}

// Prints and sets errval, then returns; RDCMP adds its own trace through PERETM.
void reportEndOfInput(TextRef errval) {
  plat::outFmt("");
  plat::outFmt("   **STOP since end of file reached during");
  plat::outFree("    a read statement from default input unit *.");
  errval.assign("E--END OF FILE DURING READ");
}

}  // namespace dialogue
