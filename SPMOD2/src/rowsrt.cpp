// ROWSRT: counting sort of (value, carried integer) entries by key, in place,
// following permutation cycles. Reads keys, writes the group starts and
// clears the keys to the null key; no work space beyond the starts.
#include "spmod2/internal.hpp"

namespace spmod2 {

void ROWSRT(int32 nkeys, int32 nent, Span1<float> values, Span1<int32> carried,
            Span1<int32> starts, Span1<int32> keys, int32 offset) {
  const int32 null = -offset;

  // count the entries of each group
  for (int32 j = 1; j <= nkeys; ++j) starts(j) = 0;
  for (int32 k = 1; k <= nent; ++k) starts(keys(k) + offset) += 1;

  // counts to starts
  int32 p = 1;
  for (int32 j = 1; j <= nkeys; ++j) {
    const int32 c = starts(j);
    starts(j) = p;
    p += c;
  }

  // place the entries by cycles
  for (int32 i = 1; i <= nent; ++i) {
    if (keys(i) + offset == 0) continue;
    float val = values(i);
    int32 car = carried(i);
    int32 g = keys(i) + offset;
    keys(i) = null;
    for (;;) {
      const int32 loc = starts(g);
      starts(g) += 1;
      const float sval = values(loc);
      const int32 scar = carried(loc);
      const int32 skey = keys(loc);
      values(loc) = val;
      carried(loc) = car;
      keys(loc) = null;
      if (skey == null) break;
      val = sval;
      car = scar;
      g = skey + offset;
    }
  }

  // each start now points past its group: shift them back
  int32 q = 1;
  for (int32 j = 1; j <= nkeys; ++j) {
    const int32 t = starts(j);
    starts(j) = q;
    q = t;
  }
}

}  // namespace spmod2
