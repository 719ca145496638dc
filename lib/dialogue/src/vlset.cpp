// Writes a value into the flags of the components of one vector variable
// that a set holds (all of them, or those of its list entries), advancing the
// variable's list position past the entries it used.
#include "dialogue/compsets.hpp"

namespace dialogue {

void VLSET(int32 len, int32 c, int32 v, int32 /*listcap*/, int32 /*nlist*/,
           Span1<const int32> list, int32& pos, Span1<int32> flags, TextRef /*errval*/) {
  if (c == len) {
    for (int32 j = 1; j <= len; ++j) flags(j) = v;
  } else if (c > 0) {
    for (int32 k = 1; k <= c; ++k) flags(list(pos + k)) = v;
    pos += c;
  }
}

}  // namespace dialogue
