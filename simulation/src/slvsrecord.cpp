// slvsRecord: the SLVS record of the run's factorisation, from the solver
// state's statistics and the run's IFLAG, NZ, U and W(1).
#include "factors.hpp"
#include "spmod2/spmod2.hpp"

namespace drumo {

files::SlvsRecord slvsRecord(const Run& run, int32 lirn, int32 licn) {
  const spmod2::LUState& lu = spmod2::LUSTATE();
  files::SlvsRecord r;
  r.IFLAG = run.lu.IFLAG;
  r.STRUCTRANK = lu.STRUCTRANK;
  r.ABORTFLAG = lu.ABORTFLAG;
  r.NUMBLOCKS = lu.NUMBLOCKS;
  r.MAXBLOCK = lu.MAXBLOCK;
  r.DIAGSTART = lu.DIAGSTART;
  r.DIAGEND = lu.DIAGEND;
  r.LIRN = lirn;
  r.LICN = licn;
  r.IRNCP = lu.IRNCP;
  r.ICNCP = lu.ICNCP;
  r.NZ = run.matrix.NZ;
  r.U = run.lu.U;
  r.W1 = run.lu.W(1);
  r.MINLIRN = lu.MINLIRN;
  r.MINLICN = lu.MINLICN;
  r.TRACKBIG = lu.TRACKBIG;
  r.ORIGMAX = lu.ORIGMAX;
  r.FACTMAX = lu.FACTMAX;
  return r;
}

}  // namespace drumo
