// STRCMW: strongly connected components by the classic depth-first method,
// iterative, edges taken in storage order. Writes order (node at each
// position), blockStarts and the block count; number ends as the inverse of
// order. The stack lives at the top of blockStarts, the block starts fill it
// from the bottom; order holds the edges still to look at until the end.
#include <algorithm>
#include <cstdint>

#include "spmod2/internal.hpp"

namespace spmod2 {

namespace {

// The arrays as plain pointers once their lengths are known to cover N; a
// node number, a stack or block place and a position in COLNUM are still
// checked at every use, by one comparison.
struct Arrays {
  std::uint32_t N;
  std::uint32_t LICN;
  const int32* icn;
  const int32* starts;
  const int32* lens;
  int32* edges;  // the order array until the end
  int32* blockStarts;
  int32* low;
  int32* number;
  int32* path;

  std::uint32_t at(int32 v) const {
    const auto k = static_cast<std::uint32_t>(v - 1);
    if (k >= N) plat::indexFault("array", v, static_cast<int32>(N));
    return k;
  }
  // the k-th node of the stack
  int32& stackAt(int32 k) const { return blockStarts[at(static_cast<int32>(N) + 1 - k)]; }
  // the edge of node v (place r) that has `left` edges after it
  int32 edge(std::uint32_t r, int32 left) const {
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

void STRCMW(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> order, Span1<int32> blockStarts, int32& count,
            Span1<int32> low, Span1<int32> number, Span1<int32> path) {
  const int32* const icn = COLNUM.first(LICN).data();
  count = 0;
  if (N <= 0) return;
  const Arrays w{static_cast<std::uint32_t>(N),
                 static_cast<std::uint32_t>(LICN),
                 icn,
                 covering(starts, N),
                 covering(lens, N),
                 covering(order, N),
                 covering(blockStarts, N),
                 covering(low, N),
                 covering(number, N),
                 covering(path, N)};

  int32 placed = 0;
  for (int32 v = 0; v < N; ++v) {
    w.number[v] = 0;
    w.edges[v] = w.lens[v] - 1;
  }

  for (int32 s = 1; s <= N && placed < N; ++s) {
    if (w.number[s - 1] != 0) continue;
    int32 size = 1;
    w.stackAt(1) = s;
    w.low[s - 1] = 1;
    w.number[s - 1] = 1;
    int32 v = s;
    for (;;) {
      // look at the edges of v not yet looked at; an unvisited node is pushed
      const std::uint32_t r = w.at(v);
      bool pushed = false;
      while (w.edges[r] >= 0) {
        const int32 x = w.edge(r, w.edges[r]);
        w.edges[r] -= 1;
        const std::uint32_t k = w.at(x);
        if (w.number[k] == 0) {
          w.path[k] = v;
          size += 1;
          w.low[k] = size;
          w.number[k] = size;
          w.stackAt(size) = x;
          v = x;
          pushed = true;
          break;
        }
        w.low[r] = std::min(w.low[r], w.low[k]);
      }
      if (pushed) continue;

      // v is the root of a component: pop it and everything above it
      if (w.low[r] >= w.number[r]) {
        count += 1;
        const int32 firstPos = placed + 1;
        const int32 bottom = w.number[r];
        for (int32 k = size; k >= bottom; --k) {
          const std::uint32_t y = w.at(w.stackAt(k));
          placed += 1;
          w.number[y] = placed;
          w.low[y] = N + 1;
        }
        size = bottom - 1;
        w.blockStarts[w.at(count)] = firstPos;
        if (size == 0) break;
      }

      // back up
      const int32 reached = w.low[r];
      v = w.path[r];
      const std::uint32_t p = w.at(v);
      w.low[p] = std::min(w.low[p], reached);
    }
  }

  for (int32 v = 1; v <= N; ++v) w.edges[w.at(w.number[v - 1])] = v;
}

}  // namespace spmod2
