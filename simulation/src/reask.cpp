// DRUMO asks one of its own questions again: the explaining lines of the
// short or long form (none for a rejection already explained), then one
// unexpected answer counted against the run's limit.
#include "dialogue/errors.hpp"
#include "stages.hpp"

namespace drumo {

Flow reask(Run& run, Reask form) {
  switch (form) {
    case Reask::Short:
      plat::outFmt("");
      plat::outFmt("  ?Error reading input ");
      plat::outFmt("");
      plat::outFmt("  PLEASE CHECK THE INPUT AND RE-ENTER");
      break;
    case Reask::Long:
      plat::outFmt("");
      plat::outFmt("  PLEASE CHECK THE INPUT AND ENTER ALL");
      plat::outFree(" THE REQUIRED INFORMATION AGAIN!");
      break;
    case Reask::CountOnly:
      break;
  }
  dialogue::UNEXP(run.nunexp, MAX_UNEXPECTED, run.errval);
  return afterCall(run);
}

}  // namespace drumo
