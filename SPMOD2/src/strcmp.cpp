// STRCMP: strongly connected components of the row-permuted pattern; hands
// the three columns of its work array to STRCMW as low, number and path.
#include "spmod2/internal.hpp"

namespace spmod2 {

void STRCMP(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> order, Span1<int32> blockStarts, int32& count,
            Span2<int32> work) {
  STRCMW(N, COLNUM, LICN, starts, lens, order, blockStarts, count, work.col(1), work.col(2),
         work.col(3));
}

}  // namespace spmod2
