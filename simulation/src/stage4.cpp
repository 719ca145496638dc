// Stage 4: the factorisation, when stage 3 did not read the factors of an
// old LU file. Hands the left-hand side (A, IRN, COLNUM, NZ
// entries of order N) to LUFACT with largest-entry tracking on, refuses any
// status but 0, lists the ends of the diagonal blocks in BLKEND and, when an
// LU file is being saved (unit 8), appends its UVAL, SLVS and LUFC blocks and
// keeps it. IRN and LUWORK (the stage's own) are the solver's work space.
#include <memory>
#include <string>

#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "lufile.hpp"
#include "spmod2/spmod2.hpp"

namespace drumo {

namespace {

// The positions whose ROWPERM is not positive, then N.
void blockEnds(Run& run) {
  const plat::Span2<int32> keep(run.lu.KEEPLU.data(), run.matrix.N, 5);
  run.lu.nblkend = 0;
  for (int32 i = 1; i <= run.matrix.N; ++i)
    if (keep(i, 2) <= 0) run.lu.BLKEND(++run.lu.nblkend) = i;
  run.lu.BLKEND(++run.lu.nblkend) = run.matrix.N;
}

// The factors' blocks of the LU file, then the file closed and kept.
Flow writeLUFile(Run& run) {
  if (Flow f = writeFactorBlocks(run, SAVED_UNIT); failed(f)) return f;
  run.open.saved.closeKept(run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  reportRetained("LU", files::layout::LU_SUFFIX,
                 std::string(run.fileNames.saved.view()) + std::string(files::layout::LU_SUFFIX));
  plat::outFree("  ");
  return Flow::Next;
}

}  // namespace

Flow stage4(Run& run) {
  if (run.lu.fromOldLU) return Flow::Next;
  beginStage(4);
  if (run.matrix.N != run.matrix.neq) {
    plat::outFree(" **STOP since NENDOG is not equal to");
    plat::outFree(" number of equations.");
    plat::outFree(" DO NOT do LU decomposition.");
    run.errval = "E";
    return Flow::PassedOn;
  }

  // factorise
  const auto LUWORK = std::make_unique<Array1<int32, LUWORK_SIZE>>();  // 24 kB, on the heap
  spmod2::LUSTATE().TRACKBIG = true;
  spmod2::LUFACT(run.matrix.N, run.matrix.NZ, run.matrix.A, LLICN, run.matrix.IRN, LLIRN,
                 run.matrix.COLNUM, run.lu.U, run.lu.KEEPLU, *LUWORK, run.lu.W, run.lu.IFLAG);
  plat::outFree(" After LU decomposition by the");
  plat::outFree("  sparse matrix routines, the total number of");
  plat::outFree("   nonzero entries in the left hand side matrix is: ", spmod2::LUSTATE().DIAGEND);
  if (run.lu.IFLAG != spmod2::status::OK) {
    plat::outFree(" **** ERROR .Correct solution ");
    plat::outFree("      cannot be obtained from LUFACT");
    plat::outFree(" After call to LUFACT, IFLAG = ", run.lu.IFLAG);
    run.errval = "E--PROBLEM DETECTED IN LUFACT";
    return Flow::Own;
  }
  blockEnds(run);

  if (run.answers.saveChoice == "l") {
    if (const Flow f = writeLUFile(run); failed(f)) return f;
  }
  endStage(4);
  return Flow::Next;
}

}  // namespace drumo
