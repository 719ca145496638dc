// Sum of the first n entries of an integer array.
#include "dialogue/helpers.hpp"

namespace dialogue {

void INTTOT(int32 /*dim*/, int32 n, Span1<const int32> values, int32& total, TextRef errval) {
  total = 0;
  TSTLEI(1, n, "E 1 110", errval);
  if (failed(errval)) return ownError("INTTOT", errval);
  for (int32 i = 1; i <= n; ++i) total = plat::addChecked(total, values(i));
}

}  // namespace dialogue
