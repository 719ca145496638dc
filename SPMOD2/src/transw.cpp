// TRANSW: maximum transversal by depth-first augmenting paths with a cheap
// look-ahead, iterative. Reads the row pattern (starts, lens into COLNUM),
// writes match(c), the row given to column c, and the rank; a short rank is
// completed by pairing the free columns and rows in ascending order.
// Work: path (row the search came from), cheap and scan (entries left, less
// one), stamp (pass that last visited a column).
#include "pattern.hpp"

namespace spmod2 {

void TRANSW(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> match, int32& rank, Span1<int32> path,
            Span1<int32> cheap, Span1<int32> stamp, Span1<int32> scan) {
  const Pattern g(N, COLNUM, LICN, starts, lens);
  rank = 0;
  if (N <= 0) return;
  int32* const m = covering(match, N);
  int32* const from = covering(path, N);
  int32* const cheapLeft = covering(cheap, N);
  int32* const seen = covering(stamp, N);
  int32* const scanLeft = covering(scan, N);

  for (int32 i = 0; i < N; ++i) {
    cheapLeft[i] = g.lens[i] - 1;
    seen[i] = 0;
    m[i] = 0;
  }

  // one pass per row
  for (int32 s = 1; s <= N; ++s) {
    from[s - 1] = -1;
    int32 j = s;
    int32 found = 0;  // column of the entry that ends the pass with a new assignment
    bool entering = true;
    while (found == 0) {
      const std::uint32_t r = g.at(j);
      if (entering) {
        // cheap search over the entries not yet tried
        if (cheapLeft[r] >= 0) {
          for (int32 left = cheapLeft[r]; left >= 0; --left) {
            const int32 c = g.entry(r, left);
            if (m[g.at(c)] == 0) {
              found = c;
              cheapLeft[r] = left - 1;
              break;
            }
          }
          if (found != 0) break;
          cheapLeft[r] = -1;
        }
        scanLeft[r] = g.lens[r] - 1;
      }
      // depth-first step through the open entries of row j
      entering = false;
      while (scanLeft[r] >= 0) {
        const int32 c = g.entry(r, scanLeft[r]);
        scanLeft[r] -= 1;
        const std::uint32_t k = g.at(c);
        if (seen[k] != s) {
          seen[k] = s;
          from[g.at(m[k])] = j;
          j = m[k];
          entering = true;
          break;
        }
      }
      if (entering) continue;
      // row j exhausted: back up
      j = from[r];
      if (j == -1) break;
    }
    if (found == 0) continue;

    // new assignment, then reassign along the path
    m[g.at(found)] = j;
    rank += 1;
    for (j = from[g.at(j)]; j != -1; j = from[g.at(j)]) {
      const std::uint32_t r = g.at(j);
      m[g.at(g.entry(r, scanLeft[r] + 1))] = j;
    }
  }

  // complete the permutation: free columns get the free rows, ascending
  if (rank < N) {
    for (int32 i = 0; i < N; ++i) from[i] = 0;
    for (int32 c = 0; c < N; ++c)
      if (m[c] != 0) from[g.at(m[c])] = 1;
    int32 r = 1;
    for (int32 c = 0; c < N; ++c) {
      if (m[c] != 0) continue;
      while (from[g.at(r)] != 0) ++r;
      m[c] = r;
      ++r;
    }
  }
}

}  // namespace spmod2
