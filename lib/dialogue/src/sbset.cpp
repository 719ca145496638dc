// Builds the selector of a subset within a universe component set: one flag
// per universe component, in variable and component order, 1 for the
// subset's members; the work array holds one variable's marks at a time.
#include "dialogue/compsets.hpp"

namespace dialogue {

void SBSET(int32 nvar, Span1<const int32> len, Span1<const int32> ucnt, int32 listcap,
           int32 unlist, Span1<const int32> ulist, Span1<const int32> scnt, int32 snlist,
           Span1<const int32> slist, int32 flagcap, int32 workcap, Span1<int32> flags,
           int32& usize, int32& ssize, Span1<int32> work, TextRef errval) {
  int32 upos = 0;
  int32 spos = 0;
  usize = 0;
  ssize = 0;
  for (int32 i = 1; i <= nvar; ++i) {
    if (ucnt(i) == 0) continue;
    const int32 l = len(i);
    TSTLEI(l, workcap, "E 3 110", errval);
    if (failed(errval)) return ownError("SBSET ", errval);
    // mark the universe's members -1, then the subset's +1
    const Span1<int32> marks = work.first(l);
    int32 unused = 0;
    VLSET(l, l, 0, listcap, unlist, ulist, unused, marks, errval);
    VLSET(l, ucnt(i), -1, listcap, unlist, ulist, upos, marks, errval);
    VLSET(l, scnt(i), +1, listcap, snlist, slist, spos, marks, errval);

    // one flag per marked component
    for (int32 j = 1; j <= l; ++j) {
      if (marks(j) == 0) continue;
      ++usize;
      TSTLEI(usize, flagcap, "E 3 120", errval);
      if (failed(errval)) return ownError("SBSET ", errval);
      flags(usize) = marks(j) == 1 ? 1 : 0;
      if (marks(j) == 1) ++ssize;
    }
  }
}

}  // namespace dialogue
