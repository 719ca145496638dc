// Marks the variables of a set during a choice: every positive count is
// negated and counted; zero and negative counts stay.
#include "dialogue/compsets.hpp"

namespace dialogue {

void NEGC(int32 nvar, Span1<int32> cnt, int32& nmarked, TextRef /*errval*/) {
  nmarked = 0;
  for (int32 i = 1; i <= nvar; ++i) {
    if (cnt(i) > 0) {
      cnt(i) = -cnt(i);
      ++nmarked;
    }
  }
}

}  // namespace dialogue
