// STRCMW: strongly connected components by the classic depth-first method,
// iterative, edges taken in storage order. Writes order (node at each
// position), blockStarts and the block count; number ends as the inverse of
// order. The stack lives at the top of blockStarts, the block starts fill it
// from the bottom; order holds the edges still to look at until the end.
#include <algorithm>

#include "spmod2/internal.hpp"

namespace spmod2 {

void STRCMW(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> order, Span1<int32> blockStarts, int32& count,
            Span1<int32> low, Span1<int32> number, Span1<int32> path) {
  const Span1<const int32> icn = COLNUM.first(LICN);
  const Span1<int32> edges = order;
  const auto stackAt = [&](int32 k) -> int32& { return blockStarts(N + 1 - k); };

  int32 placed = 0;
  count = 0;
  for (int32 v = 1; v <= N; ++v) {
    number(v) = 0;
    edges(v) = lens(v) - 1;
  }

  for (int32 s = 1; s <= N && placed < N; ++s) {
    if (number(s) != 0) continue;
    int32 size = 1;
    stackAt(1) = s;
    low(s) = 1;
    number(s) = 1;
    int32 v = s;
    for (;;) {
      // look at the edges of v not yet looked at; an unvisited node is pushed
      bool pushed = false;
      while (edges(v) >= 0) {
        const int32 w = icn(starts(v) + lens(v) - 1 - edges(v));
        edges(v) -= 1;
        if (number(w) == 0) {
          path(w) = v;
          size += 1;
          low(w) = size;
          number(w) = size;
          stackAt(size) = w;
          v = w;
          pushed = true;
          break;
        }
        low(v) = std::min(low(v), low(w));
      }
      if (pushed) continue;

      // v is the root of a component: pop it and everything above it
      if (low(v) >= number(v)) {
        count += 1;
        const int32 firstPos = placed + 1;
        const int32 bottom = number(v);
        for (int32 k = size; k >= bottom; --k) {
          const int32 x = stackAt(k);
          placed += 1;
          number(x) = placed;
          low(x) = N + 1;
        }
        size = bottom - 1;
        blockStarts(count) = firstPos;
        if (size == 0) break;
      }

      // back up
      const int32 w = v;
      v = path(v);
      low(v) = std::min(low(v), low(w));
    }
  }

  for (int32 v = 1; v <= N; ++v) order(number(v)) = v;
}

}  // namespace spmod2
