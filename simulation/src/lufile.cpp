// The LU file's blocks written and read back, in the same order, and the
// SLVS record mapped from the run and back into it (see lufile.hpp).
#include "lufile.hpp"

#include <tuple>
#include <utility>

#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "spmod2/spmod2.hpp"

namespace drumo {

namespace {

using files::layout::TAG;

// The SLVS record's items, in the record's order.
template <class Record>
auto slvsItems(Record& r) {
  // The tuple holds references, so it can be read from or assigned to. Its 19 items pair with
  // those of slvsPlaces by position alone: two neighbouring integers swapped in one list would
  // still compile and would exchange their values.
  return std::tie(r.IFLAG, r.STRUCTRANK, r.ABORTFLAG, r.NUMBLOCKS, r.MAXBLOCK, r.DIAGSTART,
                  r.DIAGEND, r.LIRN, r.LICN, r.IRNCP, r.ICNCP, r.NZ, r.U, r.W1, r.MINLIRN,
                  r.MINLICN, r.TRACKBIG, r.ORIGMAX, r.FACTMAX);
}

// Where the run and the solver state keep them, in the same order; LIRN and
// LICN as those of an old LU file.
template <class RunData, class State>
auto slvsPlaces(RunData& run, State& s) {
  // W(1) is the first element of the run's W array itself, so restoring a record writes into that
  // array.
  return std::tie(run.lu.IFLAG, s.STRUCTRANK, s.ABORTFLAG, s.NUMBLOCKS, s.MAXBLOCK, s.DIAGSTART,
                  s.DIAGEND, run.lu.oldLIRN, run.lu.oldLICN, s.IRNCP, s.ICNCP, run.matrix.NZ,
                  run.lu.U, run.lu.W(1), s.MINLIRN, s.MINLICN, s.TRACKBIG, s.ORIGMAX, s.FACTMAX);
}

}  // namespace

// Assigning one tuple of references to the other copies the values item by item into r.
files::SlvsRecord slvsRecord(const Run& run) {
  files::SlvsRecord r;
  slvsItems(r) = slvsPlaces(run, std::as_const(spmod2::LUSTATE()));
  // oldLIRN and oldLICN describe an old LU file only. For factors computed in this run the record
  // gets this program's capacities, 4000 and 7500; for factors read back, the old file's values
  // are passed on.
  if (!run.lu.fromOldLU) {
    r.LIRN = LLIRN;
    r.LICN = LLICN;
  }
  return r;
}

// The reverse copy also overwrites NZ, U and W(1) of the run, besides the shared solver state.
void restoreSlvs(Run& run, const files::SlvsRecord& r) {
  slvsPlaces(run, spmod2::LUSTATE()) = slvsItems(r);
}

// ---- writing

Flow writeSlvsBlock(Run& run, int32 unit) {
  files::writeHeaderRecord(unit, files::layout::SLVS);
  files::writeSlvsRecord(unit, slvsRecord(run));
  files::WR1I1B(unit, MMTENDOG, run.lu.BLKEND, 1, run.lu.nblkend, NUMBER_BUDGET, TAG, run.errval);
  return afterCall(run.errval);
}

// The order UVAL, SLVS, LUFC, and the order of arrays within LUFC, must match the reading
// functions below.
Flow writeFactorBlocks(Run& run, int32 unit) {
  const Matrix& m = run.matrix;
  const spmod2::LUState& state = spmod2::LUSTATE();

  // UVAL, SLVS
  files::writeUvalBlock(unit, run.lu.U);
  if (Flow f = writeSlvsBlock(run, unit); failed(f)) return f;

  // LUFC
  files::writeHeaderRecord(unit, files::layout::LUFC);
  // DIAGSTART is stored here as well as in the SLVS record, which lets checkOldFactors be given
  // both.
  files::writeCountRecord(unit, state.DIAGSTART);
  // Values and column positions are written up to the same DIAGEND, since the reader requires
  // equal lengths.
  files::WR1R1B(unit, LLICN, m.A, 1, state.DIAGEND, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::WR1I1B(unit, LLICN, m.COLNUM, 1, state.DIAGEND, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  // Only the part in use is written: for N = 100 that is 500 of the 3770 elements.
  files::WR1I1B(unit, KEEPLU_SIZE, run.lu.KEEPLU, 1, 5 * m.N, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::WR1R1B(unit, MMTENDOG, run.lu.W, 1, m.N, NUMBER_BUDGET, TAG, run.errval);
  return afterCall(run.errval);
}

// ---- reading

Flow readOldThreshold(Run& run) {
  plat::Text<4> tag;
  files::POSFIL(OLD_UNIT, files::layout::UVAL, tag, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (const int32 st = files::readUvalRecord(OLD_UNIT, tag, run.lu.U); st != 0)
    return fileReadStop(run, OLD_UNIT, st);
  return Flow::Next;
}

Flow readOldFactors(Run& run) {
  constexpr int32 unit = OLD_UNIT;
  Matrix& m = run.matrix;
  spmod2::LUState& state = spmod2::LUSTATE();
  plat::Text<4> buf;
  // The order comes from this run's endogenous components, so the sets must be complete by now.
  // The lengths of KEEPLU and W are tested against it below.
  m.N = run.sets.NENDOG;

  // SLVS: the record and the block ends
  files::SlvsRecord slvs;
  files::POSFIL(unit, files::layout::SLVS, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (const int32 st = files::readSlvsRecord(unit, buf, slvs); st != 0)
    return fileReadStop(run, unit, st);
  // This also sets DIAGSTART, DIAGEND and W(1), which the LUFC block then replaces. The local slvs
  // keeps the recorded values for the check.
  restoreSlvs(run, slvs);
  files::R1I1BD(unit, MMTENDOG, "MMTENDOG", run.lu.BLKEND, 1, run.lu.nblkend, TAG, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;

  // LUFC: DIAGSTART and the factors
  int32 diagstart = 0;
  files::POSFIL(unit, files::layout::LUFC, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (const int32 st = files::readCountRecord(unit, buf, diagstart); st != 0)
    return fileReadStop(run, unit, st);
  state.DIAGSTART = diagstart;
  int32 nvalues = 0;
  int32 ncolumns = 0;
  files::R1R1BD(unit, LLICN, "LLICN", m.A, 1, nvalues, TAG, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::R1I1BD(unit, LLICN, "LLICN", m.COLNUM, 1, ncolumns, TAG, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  // Each factor value needs its column position. The test is this function's own, hence Flow::Own,
  // where a failed call gives PassedOn.
  dialogue::TSTEQI(ncolumns, nvalues, "E 2 210", run.errval);
  if (failed(run.errval)) return Flow::Own;
  // The end of the factors is taken from the number of entries really read.
  state.DIAGEND = ncolumns;

  // LUFC: KEEPLU and W, of the order of this run's system
  int32 nkeep = 0;
  int32 nw = 0;
  files::R1I1BD(unit, KEEPLU_SIZE, "(5 times MMTENDOG)", run.lu.KEEPLU, 1, nkeep, TAG, buf,
                run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::R1R1BD(unit, MMTENDOG, "MMTENDOG", run.lu.W, 1, nw, TAG, buf, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  // For N = 100 the file must supply exactly 500 KEEPLU elements and 100 of W; factors of another
  // order are refused.
  dialogue::TSTEQI(nkeep, 5 * m.N, "E 2 220", run.errval);
  if (failed(run.errval)) return Flow::Own;
  dialogue::TSTEQI(nw, m.N, "E 2 230", run.errval);
  if (failed(run.errval)) return Flow::Own;

  // the check, then the file closed
  if (Flow f = checkOldFactors(run, slvs, diagstart); failed(f)) return f;
  // On the earlier error returns the file is still open, and its closing is left to errorExit.
  run.open.old.closeKept(run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  // Set only after all checks have passed; from then on slvsRecord keeps the old file's LIRN and
  // LICN.
  run.lu.fromOldLU = true;
  return Flow::Next;
}

}  // namespace drumo
