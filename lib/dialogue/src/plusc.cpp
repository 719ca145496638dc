// Removes the marks of a set: every negative count is made positive again.
#include "dialogue/compsets.hpp"

namespace dialogue {

void PLUSC(int32 nvar, Span1<int32> cnt, TextRef /*errval*/) {
  for (int32 i = 1; i <= nvar; ++i)
    if (cnt(i) < 0) cnt(i) = -cnt(i);
}

}  // namespace dialogue
