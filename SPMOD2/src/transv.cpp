// TRANSV: maximum transversal of the rows as stored; hands the four columns
// of its work array to TRANSW as path, cheap-scan, stamp and scan arrays.
#include "spmod2/internal.hpp"

namespace spmod2 {

void TRANSV(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> match, int32& rank, Span2<int32> work) {
  TRANSW(N, COLNUM, LICN, starts, lens, match, rank, work.col(1), work.col(2), work.col(3),
         work.col(4));
}

}  // namespace spmod2
