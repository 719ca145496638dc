// Empties a component set: every count 0 and the list length 0; the list
// entries are left as they were.
#include "dialogue/compsets.hpp"

namespace dialogue {

void ZROPTR(int32 nvar, Span1<int32> cnt, int32& nlist, TextRef /*errval*/) {
  for (int32 i = 1; i <= nvar; ++i) cnt(i) = 0;
  nlist = 0;
}

}  // namespace dialogue
