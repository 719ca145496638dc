// LUSOLV: solves A x = b or its transpose with the factors LUFACT left, by
// BLSOLV on the columns of KEEPLU, and publishes the residual of the singular
// rows in RESID. RHS is overwritten by the solution; W is work space.
#include <cstdint>

#include "spmod2/internal.hpp"

namespace spmod2 {

void LUSOLV(int32 N, Span1<const float> A, int32 LICN, Span1<const int32> COLNUM,
            Span1<int32> KEEPLU, Span1<float> RHS, Span1<float> W, int32 SOLVEMODE) {
  // views at least as long as the stated sizes
  if (N <= 0) plat::fatal("LUSOLV: order of the matrix out of range");
  if (A.size() < LICN || COLNUM.size() < LICN || LICN < 0)
    plat::fatal("LUSOLV: A or COLNUM shorter than LICN");
  if (KEEPLU.size() < std::int64_t{5} * N) plat::fatal("LUSOLV: KEEPLU shorter than 5N");
  if (RHS.size() < N || W.size() < N) plat::fatal("LUSOLV: RHS or W shorter than N");

  const Span2<int32> keep(KEEPLU.data(), N, 5);
  const LUState& lu = LUSTATE();
  BLSOLV(N, COLNUM, A, LICN, keep.col(1), keep.col(4), keep.col(5), lu.DIAGSTART, lu.DIAGEND,
         keep.col(2), keep.col(3), RHS, W, SOLVEMODE);
  LUSTATE().RESID = BLSTATE().RESID;
}

}  // namespace spmod2
