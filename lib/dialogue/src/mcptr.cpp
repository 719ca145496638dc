// Chooses every available macro variable (length 1, available count 1) into
// the chosen set, which has no list entries, and counts them.
#include "dialogue/compsets.hpp"

namespace dialogue {

void MCPTR(int32 nvar, Span1<const int32> len, Span1<const int32> availCnt,
           Span1<int32> chosenCnt, int32& chosenNlist, int32& nchosen, TextRef /*errval*/) {
  chosenNlist = 0;
  nchosen = 0;
  for (int32 i = 1; i <= nvar; ++i) {
    if (len(i) == 1 && availCnt(i) == 1) {
      chosenCnt(i) = 1;
      ++nchosen;
    } else {
      chosenCnt(i) = 0;
    }
  }
}

}  // namespace dialogue
