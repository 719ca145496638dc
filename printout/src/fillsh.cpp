// FILLSH: the shock of each printed column, found among the shock values by
// the column's place in the shocked set.
#include "dialogue/errors.hpp"
#include "printout/printout.hpp"

namespace talvix {

namespace {

void notFound(int32 j, int32 m, TextRef errval) {
  plat::outFree(" ?ERROR in ", "FILLSH");
  plat::outFree(" I,N5= ", j, m);
  plat::outFree(" not found in SHOCKLIST");
  errval.assign("E--TYPE: 5");
  dialogue::ownError("FILLSH", errval);
}

}  // namespace

void FILLSH(int32 nvar, Span1<const int32> lengths, const ComponentSet& printed, int32 /*listcap*/,
            const ComponentSet& shocked, int32 /*shockcap*/, int32 /*nshock*/,
            Span1<const float> shocks, int32 /*desccap*/, int32& nfound, Span1<float> columnShocks,
            TextRef errval) {
  nfound = 0;
  int32 valuePos = 0;
  int32 shockedPos = 0;
  int32 printedPos = 0;
  for (int32 k = 1; k <= nvar; ++k) {
    const int32 p = printed.count(k);
    const int32 s = shocked.count(k);
    const int32 n = lengths(k);
    if (s == 0) continue;
    if (p != 0) {
      if (p > s) {
        plat::outFree(" ?ERROR in ", "FILLSH");
        plat::outFree(" K,N1,N3= ", k, p, s);
        errval.assign("E--TYPE: 1");
        return dialogue::ownError("FILLSH", errval);
      }

      // the shocks of the variable's printed components, in order
      for (int32 j = 1; j <= p; ++j) {
        const int32 m = p == n ? j : printed.list(printedPos + j);
        float shock = 0.0f;
        if (p == n) {
          shock = shocks(valuePos + j);
        } else if (s == n) {
          shock = shocks(valuePos + m);
        } else {
          int32 i = 1;
          while (i <= s && shocked.list(shockedPos + i) != m) ++i;
          if (i > s) return notFound(j, m, errval);
          shock = shocks(valuePos + i);
        }
        columnShocks(nfound + j) = shock;
      }
      nfound += p;
      if (p < n) printedPos += p;
    }
    valuePos += s;
    if (s < n) shockedPos += s;
  }
}

}  // namespace talvix
