// FILLC: the descriptors of the components of a set, in the set's order:
// the variable's name as label, the variable number, the component number.
#include "printout/printout.hpp"

namespace talvix {

void FILLC(int32 nvar, Span1<const int32> lengths, TextArray names, const ComponentSet& set,
           int32 /*listcap*/, int32 /*desccap*/, int32& ndesc, TextArray labels,
           Span1<int32> variables, Span1<int32> components, TextRef /*errval*/) {
  ndesc = 0;
  int32 pos = 0;
  for (int32 v = 1; v <= nvar; ++v) {
    const int32 c = set.count(v);
    if (c <= 0) continue;
    const bool whole = c == lengths(v);
    for (int32 k = 1; k <= c; ++k) {
      ++ndesc;
      labels(ndesc).assign(names(v).view());
      variables(ndesc) = v;
      components(ndesc) = whole ? k : set.list(pos + k);
    }
    if (!whole) pos += c;
  }
}

}  // namespace talvix
