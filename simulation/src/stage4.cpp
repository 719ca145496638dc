// Stage 4: the factorisation. Hands the left-hand side (A, IRN, COLNUM, NZ
// entries of order N) to LUFACT with largest-entry tracking on, refuses any
// status but 0, lists the ends of the diagonal blocks in BLKEND and, when an
// LU file is being saved (unit 8), appends its UVAL, SLVS and LUFC blocks and
// keeps it. IRN and LUWORK are the solver's work space.
#include <string>

#include "dialogue/errors.hpp"
#include "factors.hpp"
#include "files/files.hpp"
#include "spmod2/spmod2.hpp"

namespace drumo {

namespace {

using files::layout::TAG;

// The positions whose ROWPERM is not positive, then N.
void blockEnds(Run& run) {
  const plat::Span2<int32> keep(run.KEEPLU.data(), run.N, 5);
  run.nblkend = 0;
  for (int32 i = 1; i <= run.N; ++i)
    if (keep(i, 2) <= 0) run.BLKEND(++run.nblkend) = i;
  run.BLKEND(++run.nblkend) = run.N;
}

// Blocks UVAL, SLVS and LUFC of the LU file, then the file closed and kept.
Flow writeLUFile(Run& run) {
  const int32 diagend = spmod2::LUSTATE().DIAGEND;
  files::writeUvalBlock(SAVED_UNIT, run.U);
  files::writeHeaderRecord(SAVED_UNIT, files::layout::SLVS);
  files::writeSlvsRecord(SAVED_UNIT, slvsRecord(run, LLIRN, LLICN));
  files::WR1I1B(SAVED_UNIT, MMTENDOG, run.BLKEND, 1, run.nblkend, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run)) return Flow::PassedOn;
  files::writeHeaderRecord(SAVED_UNIT, files::layout::LUFC);
  files::writeCountRecord(SAVED_UNIT, spmod2::LUSTATE().DIAGSTART);
  files::WR1R1B(SAVED_UNIT, LLICN, run.A, 1, diagend, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run)) return Flow::PassedOn;
  files::WR1I1B(SAVED_UNIT, LLICN, run.COLNUM, 1, diagend, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run)) return Flow::PassedOn;
  files::WR1I1B(SAVED_UNIT, KEEPLU_SIZE, run.KEEPLU, 1, 5 * run.N, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run)) return Flow::PassedOn;
  files::WR1R1B(SAVED_UNIT, MMTENDOG, run.W, 1, run.N, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run)) return Flow::PassedOn;
  run.open.saved.closeKept(run.errval);
  if (failed(run)) return Flow::PassedOn;
  reportRetained("LU", files::layout::LU_SUFFIX,
                 std::string(run.savedName.view()) + std::string(files::layout::LU_SUFFIX));
  plat::outFree("  ");
  return Flow::Next;
}

}  // namespace

Flow stage4(Run& run) {
  beginStage(4);
  if (run.N != run.neq) {
    plat::outFree(" **STOP since NENDOG is not equal to");
    plat::outFree(" number of equations.");
    plat::outFree(" DO NOT do LU decomposition.");
    run.errval = "E";
    return Flow::PassedOn;
  }

  // factorise
  spmod2::LUSTATE().TRACKBIG = true;
  spmod2::LUFACT(run.N, run.NZ, run.A, LLICN, run.IRN, LLIRN, run.COLNUM, run.U, run.KEEPLU,
                 run.LUWORK, run.W, run.IFLAG);
  plat::outFree(" After LU decomposition by the");
  plat::outFree("  sparse matrix routines, the total number of");
  plat::outFree("   nonzero entries in the left hand side matrix is: ", spmod2::LUSTATE().DIAGEND);
  if (run.IFLAG != spmod2::status::OK) {
    plat::outFree(" **** ERROR .Correct solution ");
    plat::outFree("      cannot be obtained from LUFACT");
    plat::outFree(" After call to LUFACT, IFLAG = ", run.IFLAG);
    run.errval = "E--PROBLEM DETECTED IN LUFACT";
    return Flow::Own;
  }
  blockEnds(run);

  if (run.saveChoice == "l") {
    if (const Flow f = writeLUFile(run); f != Flow::Next) return f;
  }
  endStage(4);
  return Flow::Next;
}

}  // namespace drumo
