// DRUMO asks one of its own questions again: the explaining lines of the
// short or long form (none for a rejection already explained), then one
// unexpected answer counted against the run's limit.
#include "dialogue/answers.hpp"
#include "stages.hpp"

namespace drumo {

Flow reask(Run& run, Reask form) {
  switch (form) {
    case Reask::Short:
      dialogue::reportUnreadable();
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
  return afterCall(run.errval);
}

}  // namespace drumo
