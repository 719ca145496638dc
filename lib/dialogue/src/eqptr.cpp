// Copies a component set: its counts, its list length and the used list
// entries; the target's entries beyond that length stay as they were.
#include "dialogue/compsets.hpp"

namespace dialogue {

void EQPTR(int32 nvar, Span1<const int32> cntSrc, int32 /*listcap*/, int32 nlistSrc,
           Span1<const int32> listSrc, Span1<int32> cntDst, int32& nlistDst, Span1<int32> listDst,
           TextRef /*errval*/) {
  for (int32 i = 1; i <= nvar; ++i) cntDst(i) = cntSrc(i);
  nlistDst = nlistSrc;
  for (int32 k = 1; k <= nlistSrc; ++k) listDst(k) = listSrc(k);
}

}  // namespace dialogue
