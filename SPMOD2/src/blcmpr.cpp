// BLCMPR: packs the used slots of a row or column file toward its end,
// keeping every segment contiguous and in order, and updates the segment
// starts and the first active position. Counts the compression in BLSTATE;
// the start array itself holds the displaced first index of each segment.
#include <cstring>

#include "scan.hpp"
#include "spmod2/internal.hpp"

namespace spmod2 {

void BLCMPR(Span1<float> values, Span1<int32> index, Span1<int32> starts, int32 n, int32& first,
            int32 last, bool withValues) {
  BLState& st = BLSTATE();
  if (withValues) {
    st.ICNCP += 1;
  } else {
    st.IRNCP += 1;
  }

  // mark the first slot of every segment with minus its number
  for (int32 t = 1; t <= n; ++t) {
    const int32 s = starts(t);
    if (s < first) continue;
    starts(t) = index(s);
    index(s) = -t;
  }

  // pack from the last position down; the region is checked once
  if (last < first) {
    first = last + 1;
    return;
  }
  int32* const idx = index.data() + (first - 1);  // idx[k]: position first + k
  if (first < 1 || last > index.size() || (withValues && last > values.size()))
    plat::indexFault("array", first < 1 ? first : last, index.size());
  float* const val = withValues ? values.data() + (first - 1) : nullptr;
  int32 target = last + 1 - first;  // as an offset from first
  for (int32 k = last - first; k >= 0;) {
    // a run of used slots below k moves up as a whole, top first
    const int32 r = lastNotPositive(idx, k + 1);
    const int32 len = k - r;
    if (len > 0 && target - len != r + 1) {
      std::memmove(idx + target - len, idx + r + 1, sizeof(int32) * static_cast<std::size_t>(len));
      if (val != nullptr)
        std::memmove(val + target - len, val + r + 1, sizeof(float) * static_cast<std::size_t>(len));
    }
    target -= len;
    k = r;
    if (k < 0) break;
    // free slots, passed over as a whole
    int32 v = idx[k];
    if (v == 0) {
      k = lastNonZero(idx, k);
      continue;
    }
    // the marked first slot of a segment
    target -= 1;
    if (val != nullptr) val[target] = val[k];
    const int32 t = -v;
    v = starts(t);
    idx[k] = v;
    starts(t) = first + target;
    idx[target] = v;
    k -= 1;
  }
  first += target;
}

}  // namespace spmod2
