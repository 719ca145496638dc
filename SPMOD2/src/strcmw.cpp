// STRCMW: strongly connected components by the classic depth-first method,
// iterative, edges taken in storage order. Writes order (node at each
// position), blockStarts and the block count; number ends as the inverse of
// order. The stack lives at the top of blockStarts, the block starts fill it
// from the bottom; order holds the edges still to look at until the end.
#include <algorithm>

#include "pattern.hpp"

namespace spmod2 {

void STRCMW(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> order, Span1<int32> blockStarts, int32& count,
            Span1<int32> low, Span1<int32> number, Span1<int32> path) {
  const Pattern g(N, COLNUM, LICN, starts, lens);
  count = 0;
  if (N <= 0) return;
  int32* const edges = covering(order, N);
  int32* const stack = covering(blockStarts, N);  // its k-th node at N - k
  int32* const lowest = covering(low, N);
  int32* const num = covering(number, N);
  int32* const from = covering(path, N);

  int32 placed = 0;
  for (int32 v = 0; v < N; ++v) {
    num[v] = 0;
    edges[v] = g.lens[v] - 1;
  }

  for (int32 s = 1; s <= N && placed < N; ++s) {
    if (num[s - 1] != 0) continue;
    int32 size = 1;
    stack[g.at(N)] = s;
    lowest[s - 1] = 1;
    num[s - 1] = 1;
    int32 v = s;
    for (;;) {
      // look at the edges of v not yet looked at; an unvisited node is pushed
      const std::uint32_t r = g.at(v);
      bool pushed = false;
      while (edges[r] >= 0) {
        const int32 x = g.entry(r, edges[r]);
        edges[r] -= 1;
        const std::uint32_t k = g.at(x);
        if (num[k] == 0) {
          from[k] = v;
          size += 1;
          lowest[k] = size;
          num[k] = size;
          stack[g.at(N + 1 - size)] = x;
          v = x;
          pushed = true;
          break;
        }
        lowest[r] = std::min(lowest[r], lowest[k]);
      }
      if (pushed) continue;

      // v is the root of a component: pop it and everything above it
      if (lowest[r] >= num[r]) {
        count += 1;
        const int32 firstPos = placed + 1;
        const int32 bottom = num[r];
        for (int32 k = size; k >= bottom; --k) {
          const std::uint32_t y = g.at(stack[g.at(N + 1 - k)]);
          placed += 1;
          num[y] = placed;
          lowest[y] = N + 1;
        }
        size = bottom - 1;
        stack[g.at(count)] = firstPos;
        if (size == 0) break;
      }

      // back up
      const int32 reached = lowest[r];
      v = from[r];
      const std::uint32_t p = g.at(v);
      lowest[p] = std::min(lowest[p], reached);
    }
  }

  for (int32 v = 1; v <= N; ++v) edges[g.at(num[v - 1])] = v;
}

}  // namespace spmod2
