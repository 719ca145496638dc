// SLVWRT: solves the system (not its transpose) with the factors for one
// right-hand side, then writes the retained rows of the solution as one
// solution column: the column key record and a tagged headed array of reals.
// RHS is overwritten by the solution, W is the solve's work space and
// RETVALS holds the retained values when not every row is retained.
#include "dialogue/errors.hpp"
#include "slvwrt.hpp"
#include "files/files.hpp"
#include "spmod2/spmod2.hpp"

namespace drumo {

void SLVWRT(int32 N, Span1<const float> A, int32 LICN, Span1<const int32> COLNUM,
            Span1<int32> KEEPLU, Span1<float> W, Span1<float> RHS, Span1<const int32> RETSEL,
            int32 var, int32 comp, int32 TENDRET, std::string_view tag, int32 budget, int32 unit,
            Span1<float> RETVALS, TextRef errval) {
  constexpr std::string_view own = "SLVWRT";
  spmod2::LUSOLV(N, A, LICN, COLNUM, KEEPLU, RHS, W, 1);

  // every row retained: the solution as it stands
  if (TENDRET == N) {
    files::RecordWriter(unit).text(tag).integer(var).integer(comp).end();
    files::WR1R1B(unit, N, RHS, 1, N, budget, tag, errval);
    if (dialogue::failed(errval)) return dialogue::passOn(own);
    return;
  }

  // otherwise the retained rows, in row order
  int32 done = 0;
  for (int32 r = 1; r <= N; ++r) {
    if (RETSEL(r) != 1) continue;
    ++done;
    RETVALS(done) = RHS(r);
  }
  if (done != TENDRET) {
    plat::outFree(" ?ERROR in ", own);
    plat::outFree(" NDONE= ", done);
    plat::outFree(" TENDRET= ", TENDRET);
    errval.assign("E--TYPE: 4");
    return dialogue::ownError(own, errval);
  }
  files::RecordWriter(unit).text(tag).integer(var).integer(comp).end();
  files::WR1R1B(unit, N, RETVALS, 1, TENDRET, budget, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
}

}  // namespace drumo
