// BLCMPR: packs the used slots of a row or column file toward its end,
// keeping every segment contiguous and in order, and updates the segment
// starts and the first active position. Counts the compression in BLSTATE;
// the start array itself holds the displaced first index of each segment.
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

  // pack from the last position down
  int32 target = last + 1;
  for (int32 pos = last; pos >= first; --pos) {
    int32 idx = index(pos);
    if (idx == 0) continue;
    target -= 1;
    if (withValues) values(target) = values(pos);
    if (idx < 0) {
      const int32 t = -idx;
      idx = starts(t);
      index(pos) = idx;
      starts(t) = target;
    }
    index(target) = idx;
  }
  first = target;
}

}  // namespace spmod2
