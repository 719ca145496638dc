// CNTPOS: the position map of one vector variable in a component set: each
// component's rank among the variable's components in the set, 0 when it is
// not in it; the list position moves past a variable taken in part.
#include "files/compsets.hpp"

namespace files {

void CNTPOS(int32 len, int32 n, int32 /*listcap*/, int32 /*nlist*/, Span1<const int32> list,
            int32& pos, Span1<int32> map, TextRef /*errval*/) {
  const Span1<int32> ranks = map.first(len);
  if (n == len) {
    for (int32 c = 1; c <= len; ++c) ranks(c) = c;
    return;
  }
  ranks.fill(0);
  for (int32 i = 1; i <= n; ++i) ranks(list(pos + i)) = i;
  pos += n;
}

}  // namespace files
