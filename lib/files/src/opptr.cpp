// OPPTR: the complement of a component set: each variable's count becomes
// its length less the count, and a variable taken in part lists, ascending,
// the components the set does not list. The work array marks one variable's
// components at a time.
#include "dialogue/errors.hpp"
#include "files/compsets.hpp"

namespace files {

void OPPTR(int32 nvar, Span1<const int32> len, Span1<const int32> cntIn, int32 /*nlistIn*/,
           Span1<const int32> listIn, int32 listcap, int32 /*workcap*/, Span1<int32> cntOut,
           int32& nlistOut, Span1<int32> listOut, Span1<int32> work, TextRef errval) {
  nlistOut = 0;
  int32 pos = 0;
  for (int32 i = 1; i <= nvar; ++i) {
    const int32 l = len(i);
    const int32 c = cntIn(i);
    cntOut(i) = l - c;
    if (c == 0 || c == l) continue;

    // mark the set's components, list the others
    const int32 start = nlistOut;
    const Span1<int32> marks = work.first(l);
    marks.fill(0);
    for (int32 k = 1; k <= c; ++k) marks(listIn(pos + k)) = 1;
    for (int32 comp = 1; comp <= l; ++comp) {
      if (marks(comp) != 0) continue;
      if (nlistOut + 1 > listcap) {
        dialogue::reportCapacityStop("MMLIST", nlistOut + 1);
        plat::outFree(" Number of listed components would be: ", nlistOut + 1);
        plat::outFree("  ");
        errval.assign("E--TYPE: 3");
        return dialogue::ownError("OPPTR ", errval);
      }
      listOut(++nlistOut) = comp;
    }

    // every component on one side or the other, once
    if ((nlistOut - start) + c != l) {
      plat::outFree(" ?error in ", "OPPTR ");
      plat::outFree(" addition check failed ", "when KNUM= ", i);
      plat::outFree(l, c, start, nlistOut);
      errval.assign("E--TYPE: 4");
      return dialogue::ownError("OPPTR ", errval);
    }
    pos += c;
  }
}

}  // namespace files
