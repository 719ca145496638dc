// Tells on the terminal which components of one vector variable are
// available: all of them, or the listed ones in compact form.
#include "dialogue/listings.hpp"
#include "dialogue/numlists.hpp"
#include "menulines.hpp"

namespace dialogue {

void AVLC(std::string_view kind, int32 /*nvar*/, int32 ivar, TextArray names,
          Span1<const int32> len, Span1<const int32> cnt, int32 listcap, int32 /*nlist*/,
          Span1<const int32> list, int32 pos, int32 linelen, TextRef errval) {
  const int32 c = cnt(ivar);
  const int32 l = len(ivar);
  TSTLEI(1, c, "E 1 110", errval);
  if (failed(errval)) return ownError("AVLC  ", errval);
  TSTLEI(c, l, "E 1 120", errval);
  if (failed(errval)) return ownError("AVLC  ", errval);
  plat::outFree("  ");
  if (c == l) {
    if (plat::lastNonBlank(kind) == 0) {
      plat::outFmt(lines::join(" Variable: ", names(ivar), " has ", plat::intField(l, 6), " components."));
    } else {
      plat::outFmt(lines::join(" All ", plat::intField(c, 6), " components of variable: ", names(ivar), " are "));
      plat::outFree("     ", kind, ".");
    }
  } else {
    plat::outFmt(lines::join(" Just ", plat::intField(c, 6), " of the ", plat::intField(l, 6),
                             " components of variable: ", names(ivar), " are "));
    plat::outFree("   ", kind, ". These are components numbered:");
    PRCMP(plat::TERMINAL, listcap, list, c, pos, linelen, errval);
    if (failed(errval)) return passOn("AVLC  ");
  }
  plat::outFree("  ");
}

}  // namespace dialogue
