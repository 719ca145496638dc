// Lists a component set with its total, variable by variable, on the
// terminal or an output unit; a variable taken in part is followed by its
// component numbers in compact form.
#include "dialogue/helpers.hpp"
#include "dialogue/listings.hpp"
#include "dialogue/numlists.hpp"
#include "menulines.hpp"

namespace dialogue {

void WHICHC(int32 unit, int32 nvar, TextArray names, Span1<const int32> len,
            Span1<const int32> cnt, int32 listcap, int32 /*nlist*/, Span1<const int32> list,
            std::string_view kind, int32 linelen, TextRef errval) {
  TSTLEI(0, unit, "E 1 110", errval);
  if (failed(errval)) return ownError("WHICHC", errval);
  int32 total = 0;
  INTTOT(nvar, nvar, cnt, total, errval);
  if (failed(errval)) return passOn("WHICHC");

  // the total
  plat::unitFmt(unit, "");
  plat::unitFmt(unit, lines::join("  TOTAL NUMBER OF ", kind, " VARIABLES IS: ", plat::intField(total, 7)));
  plat::unitFmt(unit, "    THEY ARE AS FOLLOWS:");
  plat::unitFmt(unit, "");

  // the variables of the set
  int32 pos = 0;
  for (int32 i = 1; i <= nvar; ++i) {
    const int32 c = cnt(i);
    if (c == 0) continue;
    const int32 l = len(i);
    TSTLEI(0, c, "E 1 110", errval);
    if (failed(errval)) return ownError("WHICHC", errval);
    TSTLEI(c, l, "E 1 120", errval);
    if (failed(errval)) return ownError("WHICHC", errval);
    if (c == l) {
      plat::unitFmt(unit, lines::join(" All ", plat::intField(c, 5), " components of ", names(i)));
      continue;
    }
    plat::unitFmt(unit, lines::join(" Just ", plat::intField(c, 5), " of the ", plat::intField(l, 5),
                                    " components of ", names(i), " -- namely components:"));
    PRCMP(unit, listcap, list, c, pos, linelen, errval);
    if (failed(errval)) return passOn("WHICHC");
    pos += c;
  }
}

}  // namespace dialogue
