// GROWTH: cheap estimate of the growth of the factors. Reads the factor area
// row position by row position; writes W(1) = largest L row sum of absolute
// values times largest non-pivot U entry, and W(j), j >= 2, the largest
// non-pivot U entry of column position j. No work space.
#include <algorithm>
#include <cmath>

#include "spmod2/internal.hpp"

namespace spmod2 {

void GROWTH(int32 N, Span1<const int32> cols, Span1<const float> values, int32 length,
            Span1<const int32> ROWLEN, Span1<const int32> LROWLEN, Span1<float> W) {
  const Span1<const int32> col = cols.first(length);
  const Span1<const float> val = values.first(length);
  float lmax = 0.0f;
  for (int32 j = 1; j <= N; ++j) W(j) = 0.0f;

  // L row sums and column maxima of the U parts
  int32 p = 1;
  for (int32 i = 1; i <= N; ++i) {
    if (ROWLEN(i) == 0) continue;
    const int32 e = p + ROWLEN(i) - 1;
    if (LROWLEN(i) != 0) {
      float sum = 0.0f;
      for (int32 k = 0; k < LROWLEN(i); ++k) sum += std::fabs(val(p + k));
      lmax = std::max(lmax, sum);
      p += LROWLEN(i);
    }
    p += 1;  // the pivot
    for (; p <= e; ++p) W(col(p)) = std::max(W(col(p)), std::fabs(val(p)));
    p = e + 1;
  }

  float umax = 0.0f;
  for (int32 j = 1; j <= N; ++j) umax = std::max(umax, W(j));
  W(1) = lmax * umax;
}

}  // namespace spmod2
