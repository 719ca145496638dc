// readOldFactors: stage 3 with an old LU file on unit 19. Reads the SLVS
// record and the block ends (BLKEND), then the LUFC block: DIAGSTART, A and
// COLNUM up to DIAGEND, KEEPLU and W; restores the solver state and the
// run's IFLAG, U, NZ and the file's LIRN and LICN; checks the factors and
// closes the file (kept).
#include "dialogue/errors.hpp"
#include "factors.hpp"
#include "files/files.hpp"
#include "spmod2/spmod2.hpp"

namespace drumo {

namespace {

using files::layout::TAG;

// The solver state and the run's fields that the SLVS record carries.
void restore(Run& run, const files::SlvsRecord& r) {
  spmod2::LUState& lu = spmod2::LUSTATE();
  run.lu.IFLAG = r.IFLAG;
  lu.STRUCTRANK = r.STRUCTRANK;
  lu.ABORTFLAG = r.ABORTFLAG;
  lu.NUMBLOCKS = r.NUMBLOCKS;
  lu.MAXBLOCK = r.MAXBLOCK;
  lu.DIAGSTART = r.DIAGSTART;
  lu.DIAGEND = r.DIAGEND;
  run.lu.oldLIRN = r.LIRN;
  run.lu.oldLICN = r.LICN;
  lu.IRNCP = r.IRNCP;
  lu.ICNCP = r.ICNCP;
  run.matrix.NZ = r.NZ;
  run.lu.U = r.U;
  run.lu.W(1) = r.W1;
  lu.MINLIRN = r.MINLIRN;
  lu.MINLICN = r.MINLICN;
  lu.TRACKBIG = r.TRACKBIG;
  lu.ORIGMAX = r.ORIGMAX;
  lu.FACTMAX = r.FACTMAX;
}

}  // namespace

Flow readOldFactors(Run& run) {
  constexpr int32 unit = OLD_UNIT;
  plat::Text<4> buf;
  run.matrix.N = run.sets.NENDOG;

  // the SLVS record and the block ends
  files::SlvsRecord slvs;
  files::POSFIL(unit, files::layout::SLVS, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (const int32 st = files::readSlvsRecord(unit, buf, slvs); st != 0)
    return fileReadStop(run, unit, st);
  restore(run, slvs);
  files::R1I1BD(unit, MMTENDOG, "MMTENDOG", run.lu.BLKEND, 1, run.lu.nblkend, TAG, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;

  // DIAGSTART and the factors
  int32 diagstart = 0;
  files::POSFIL(unit, files::layout::LUFC, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (const int32 st = files::readCountRecord(unit, buf, diagstart); st != 0)
    return fileReadStop(run, unit, st);
  spmod2::LUSTATE().DIAGSTART = diagstart;
  int32 nvalues = 0;
  int32 ncolumns = 0;
  files::R1R1BD(unit, LLICN, "LLICN", run.matrix.A, 1, nvalues, TAG, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::R1I1BD(unit, LLICN, "LLICN", run.matrix.COLNUM, 1, ncolumns, TAG, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  dialogue::TSTEQI(ncolumns, nvalues, "E 2 210", run.errval);
  if (failed(run.errval)) return Flow::Own;
  spmod2::LUSTATE().DIAGEND = ncolumns;

  // KEEPLU and W, of the order of this run's system
  int32 nkeep = 0;
  int32 nw = 0;
  files::R1I1BD(unit, KEEPLU_SIZE, "(5 times MMTENDOG)", run.lu.KEEPLU, 1, nkeep, TAG, buf,
                run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::R1R1BD(unit, MMTENDOG, "MMTENDOG", run.lu.W, 1, nw, TAG, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  dialogue::TSTEQI(nkeep, 5 * run.matrix.N, "E 2 220", run.errval);
  if (failed(run.errval)) return Flow::Own;
  dialogue::TSTEQI(nw, run.matrix.N, "E 2 230", run.errval);
  if (failed(run.errval)) return Flow::Own;
  if (Flow f = checkOldFactors(run, slvs, diagstart); failed(f)) return f;

  run.open.old.closeKept(run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  run.lu.fromOldLU = true;
  plat::outFree(" Old LU decomposition read.");
  plat::outFree(" Omit stage 4 and rest of stage 3;", " go to stage 5.");
  return Flow::Next;
}

}  // namespace drumo
