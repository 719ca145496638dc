// TRANSW: maximum transversal by depth-first augmenting paths with a cheap
// look-ahead, iterative. Reads the row pattern (starts, lens into COLNUM),
// writes match(c), the row given to column c, and the rank; a short rank is
// completed by pairing the free columns and rows in ascending order.
// Work: path (row the search came from), cheap and scan (entries left, less
// one), stamp (pass that last visited a column).
#include "spmod2/internal.hpp"

namespace spmod2 {

void TRANSW(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> match, int32& rank, Span1<int32> path,
            Span1<int32> cheap, Span1<int32> stamp, Span1<int32> scan) {
  const Span1<const int32> icn = COLNUM.first(LICN);
  // entry of row j that stands `left` + 1 entries before the row's end
  const auto entryAt = [&](int32 j, int32 left) { return starts(j) + lens(j) - 1 - left; };

  for (int32 i = 1; i <= N; ++i) {
    cheap(i) = lens(i) - 1;
    stamp(i) = 0;
    match(i) = 0;
  }
  rank = 0;

  // one pass per row
  for (int32 s = 1; s <= N; ++s) {
    path(s) = -1;
    int32 j = s;
    int32 found = 0;  // position of the entry that ends the pass with a new assignment
    bool entering = true;
    while (found == 0) {
      if (entering) {
        // cheap search over the entries not yet tried
        if (cheap(j) >= 0) {
          for (int32 left = cheap(j); left >= 0; --left) {
            const int32 pos = entryAt(j, left);
            if (match(icn(pos)) == 0) {
              found = pos;
              cheap(j) = left - 1;
              break;
            }
          }
          if (found != 0) break;
          cheap(j) = -1;
        }
        scan(j) = lens(j) - 1;
      }
      // depth-first step through the open entries of row j
      entering = false;
      while (scan(j) >= 0) {
        const int32 c = icn(entryAt(j, scan(j)));
        scan(j) -= 1;
        if (stamp(c) != s) {
          stamp(c) = s;
          path(match(c)) = j;
          j = match(c);
          entering = true;
          break;
        }
      }
      if (entering) continue;
      // row j exhausted: back up
      j = path(j);
      if (j == -1) break;
    }
    if (found == 0) continue;

    // new assignment, then reassign along the path
    match(icn(found)) = j;
    rank += 1;
    for (j = path(j); j != -1; j = path(j)) match(icn(entryAt(j, scan(j) + 1))) = j;
  }

  // complete the permutation: free columns get the free rows, ascending
  if (rank < N) {
    for (int32 r = 1; r <= N; ++r) path(r) = 0;
    for (int32 c = 1; c <= N; ++c)
      if (match(c) != 0) path(match(c)) = 1;
    int32 r = 1;
    for (int32 c = 1; c <= N; ++c) {
      if (match(c) != 0) continue;
      while (path(r) != 0) ++r;
      match(c) = r;
      ++r;
    }
  }
}

}  // namespace spmod2
