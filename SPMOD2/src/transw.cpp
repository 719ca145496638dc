// TRANSW: maximum transversal by depth-first augmenting paths with a cheap
// look-ahead, iterative. Reads the row pattern (starts, lens into COLNUM),
// writes match(c), the row given to column c, and the rank; a short rank is
// completed by pairing the free columns and rows in ascending order.
// Work: path (row the search came from), cheap and scan (entries left, less
// one), stamp (pass that last visited a column).
#include <cstdint>

#include "spmod2/internal.hpp"

namespace spmod2 {

namespace {

// The arrays as plain pointers once their lengths are known to cover N; a
// row or column number, and a position in COLNUM, is still checked at
// every use, by one comparison.
struct Arrays {
  std::uint32_t N;
  std::uint32_t LICN;
  const int32* icn;
  const int32* starts;
  const int32* lens;
  int32* match;
  int32* path;
  int32* cheap;
  int32* stamp;
  int32* scan;

  std::uint32_t at(int32 i) const {
    const auto k = static_cast<std::uint32_t>(i - 1);
    if (k >= N) plat::indexFault("array", i, static_cast<int32>(N));
    return k;
  }
  // the column of the entry of row j that stands left + 1 entries before
  // the row's end
  int32 column(int32 j, int32 left) const {
    const std::uint32_t r = at(j);
    const int32 pos = starts[r] + lens[r] - 1 - left;
    const auto k = static_cast<std::uint32_t>(pos - 1);
    if (k >= LICN) plat::indexFault("array", pos, static_cast<int32>(LICN));
    return icn[k];
  }
};

template <class T>
T* covering(Span1<T> v, int32 N) {
  if (v.size() < N) plat::indexFault("array", N, v.size());
  return v.data();
}

}  // namespace

void TRANSW(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> match, int32& rank, Span1<int32> path,
            Span1<int32> cheap, Span1<int32> stamp, Span1<int32> scan) {
  const int32* const icn = COLNUM.first(LICN).data();
  rank = 0;
  if (N <= 0) return;
  const Arrays w{static_cast<std::uint32_t>(N),  static_cast<std::uint32_t>(LICN),
                 icn,                            covering(starts, N),
                 covering(lens, N),              covering(match, N),
                 covering(path, N),              covering(cheap, N),
                 covering(stamp, N),             covering(scan, N)};

  for (int32 i = 0; i < N; ++i) {
    w.cheap[i] = w.lens[i] - 1;
    w.stamp[i] = 0;
    w.match[i] = 0;
  }

  // one pass per row
  for (int32 s = 1; s <= N; ++s) {
    w.path[s - 1] = -1;
    int32 j = s;
    int32 found = 0;  // column of the entry that ends the pass with a new assignment
    bool entering = true;
    while (found == 0) {
      const std::uint32_t r = w.at(j);
      if (entering) {
        // cheap search over the entries not yet tried
        if (w.cheap[r] >= 0) {
          for (int32 left = w.cheap[r]; left >= 0; --left) {
            const int32 c = w.column(j, left);
            if (w.match[w.at(c)] == 0) {
              found = c;
              w.cheap[r] = left - 1;
              break;
            }
          }
          if (found != 0) break;
          w.cheap[r] = -1;
        }
        w.scan[r] = w.lens[r] - 1;
      }
      // depth-first step through the open entries of row j
      entering = false;
      while (w.scan[r] >= 0) {
        const int32 c = w.column(j, w.scan[r]);
        w.scan[r] -= 1;
        const std::uint32_t k = w.at(c);
        if (w.stamp[k] != s) {
          w.stamp[k] = s;
          w.path[w.at(w.match[k])] = j;
          j = w.match[k];
          entering = true;
          break;
        }
      }
      if (entering) continue;
      // row j exhausted: back up
      j = w.path[r];
      if (j == -1) break;
    }
    if (found == 0) continue;

    // new assignment, then reassign along the path
    w.match[w.at(found)] = j;
    rank += 1;
    for (j = w.path[w.at(j)]; j != -1; j = w.path[w.at(j)])
      w.match[w.at(w.column(j, w.scan[w.at(j)] + 1))] = j;
  }

  // complete the permutation: free columns get the free rows, ascending
  if (rank < N) {
    for (int32 i = 0; i < N; ++i) w.path[i] = 0;
    for (int32 c = 0; c < N; ++c)
      if (w.match[c] != 0) w.path[w.at(w.match[c])] = 1;
    int32 r = 1;
    for (int32 c = 0; c < N; ++c) {
      if (w.match[c] != 0) continue;
      while (w.path[w.at(r)] != 0) ++r;
      w.match[c] = r;
      ++r;
    }
  }
}

}  // namespace spmod2
