// OFFPRM: moves the off-diagonal entries from input row order into row
// position order and renumbers their columns to column positions, in place
// by cycles. Work: work(n, 2) for row starts/lengths and the column map,
// work2(m) for the row that owns each new position.
#include <cstdlib>

#include "spmod2/internal.hpp"

namespace spmod2 {

void OFFPRM(int32 n, Span1<int32> cols, Span1<float> values, int32 m, Span1<int32> rowlen,
            Span1<const int32> rowOrder, Span1<const int32> colOrder, Span2<int32> work,
            Span1<int32> work2) {
  if (m <= 0 || n <= 0) return;

  // old start and length of every input row
  int32 start = 1;
  for (int32 r = 1; r <= n; ++r) {
    work(r, 1) = start;
    work(r, 2) = rowlen(r);
    start += rowlen(r);
  }

  // plan the new layout: distance back to the old start, owner of each place
  int32 p = 1;
  for (int32 i = 1; i <= n; ++i) {
    const int32 r = std::abs(rowOrder(i));
    const int32 len = work(r, 2);
    rowlen(i) = len;
    if (len <= 0) continue;
    work(r, 1) -= p;
    for (int32 q = p; q < p + len; ++q) work2(q) = r;
    p += len;
  }

  // new number of every input column
  for (int32 j = 1; j <= n; ++j) work(std::abs(colOrder(j)), 2) = j;

  // move by cycles
  for (int32 i = 1; i <= m; ++i) {
    int32 r = work2(i);
    if (r == 0) continue;
    const int32 c0 = cols(i);
    if (work(r, 1) == 0) {
      cols(i) = work(c0, 2);
      continue;
    }
    const float held = values(i);
    int32 dest = i;
    for (;;) {
      const int32 src = dest + work(r, 1);
      if (src == i) break;
      values(dest) = values(src);
      cols(dest) = work(cols(src), 2);
      dest = src;
      r = work2(dest);
      work2(dest) = 0;
    }
    values(dest) = held;
    cols(dest) = work(c0, 2);
  }
}

}  // namespace spmod2
