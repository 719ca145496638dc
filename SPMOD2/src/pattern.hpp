// The row pattern that the transversal and the component search walk, as
// plain pointers once the arrays are known to cover N and LICN; a row
// number and a position in COLNUM are still checked at every use, by one
// comparison. Internal to TRANSW and STRCMW.
#pragma once

#include <cstdint>

#include "spmod2/internal.hpp"

namespace spmod2 {

// The data of v as a pointer, its length first checked to cover N.
template <class T>
T* covering(Span1<T> v, int32 N) {
  if (v.size() < N) plat::indexFault("array", N, v.size());
  return v.data();
}

struct Pattern {
  std::uint32_t N;
  std::uint32_t LICN;
  const int32* icn;  // COLNUM
  const int32* starts;
  const int32* lens;

  Pattern(int32 n, Span1<const int32> COLNUM, int32 licn, Span1<const int32> rowStarts,
          Span1<const int32> rowLens)
      : N(static_cast<std::uint32_t>(n)),
        LICN(static_cast<std::uint32_t>(licn)),
        icn(COLNUM.first(licn).data()),
        starts(covering(rowStarts, n)),
        lens(covering(rowLens, n)) {}

  // the place from 0 of row (or column) i
  std::uint32_t at(int32 i) const {
    const auto k = static_cast<std::uint32_t>(i - 1);
    if (k >= N) plat::indexFault("array", i, static_cast<int32>(N));
    return k;
  }
  // the column of the entry of the row at place r that has `left` entries
  // after it
  int32 entry(std::uint32_t r, int32 left) const {
    const int32 pos = starts[r] + lens[r] - 1 - left;
    const auto k = static_cast<std::uint32_t>(pos - 1);
    if (k >= LICN) plat::indexFault("array", pos, static_cast<int32>(LICN));
    return icn[k];
  }
};

}  // namespace spmod2
