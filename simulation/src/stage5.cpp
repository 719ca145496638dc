// Stage 5: the SOLUTION file (unit 13). Writes its descriptive blocks, MODL
// to SLVS, then solves one individual column for each right-hand side of the
// scratch file (unit 14) and the cumulative column from CUMRHS, each
// restricted to its retained endogenous rows (SLVWRT); deletes the scratch
// file, closes and keeps the SOLUTION file. RHS, RETSEL, RETVALS, the
// read-back column and work1/work2 are work space.
#include <string>

#include "dialogue/errors.hpp"
#include "factors.hpp"
#include "dialogue/compsets.hpp"
#include "files/files.hpp"

namespace drumo {

namespace {

using files::layout::TAG;
constexpr int32 UNIT = SOLUTION_UNIT;

Flow writeSet(Run& run, std::string_view label, const ComponentSet& set) {
  files::WRPTR(UNIT, label, TAG, NUMBER_BUDGET, run.nvar, MMTVECTNAME, set.count, set.nlist,
               MMAXLIST, set.list, run.errval);
  return afterCall(run.errval);
}

// Blocks MODL to SLVS, before any solve uses W.
Flow descriptiveBlocks(Run& run) {
  const bool individual = run.individualWanted == "y";
  const bool cumulative = run.cumulativeWanted == "y";
  files::writeModelBlock(UNIT, run.modelName, run.version, run.identifier);
  files::writeHeaderRecord(UNIT, files::layout::VDSC);
  files::WR1C1B(UNIT, MAX_DESC_LINES, plat::textArray(run.description), 1, run.ndesc, TEXT_BUDGET,
                TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::WRVARS(UNIT, MMTVECTNAME, run.nvar, plat::textArray(run.names), run.lengths,
                NUMBER_BUDGET, TEXT_BUDGET, TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (Flow f = writeSet(run, files::layout::OREX, run.OREX); failed(f)) return f;
  if (Flow f = writeSet(run, files::layout::ORND, run.ORND); failed(f)) return f;
  files::writeUvalBlock(UNIT, run.U);
  if (Flow f = writeSet(run, files::layout::SHCK, run.SHCK); failed(f)) return f;
  files::WR1R1B(UNIT, MMAXSHOCK, run.SHOCKVAL, 1, run.nshockval, NUMBER_BUDGET, TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::writeCinaBlock(UNIT, run.cumulativeWanted, run.individualWanted);
  if (cumulative) {
    if (Flow f = writeSet(run, files::layout::CMND, run.CMND); failed(f)) return f;
  }
  if (individual) {
    if (Flow f = writeSet(run, files::layout::INEX, run.INEX); failed(f)) return f;
    if (Flow f = writeSet(run, files::layout::INND, run.INND); failed(f)) return f;
  }

  // the factors' statistics, with the LU file's storage sizes when they came from one
  const bool fromOldLU = run.factorsFromOldLU;
  files::writeHeaderRecord(UNIT, files::layout::SLVS);
  files::writeSlvsRecord(UNIT, slvsRecord(run, fromOldLU ? run.oldLIRN : LLIRN,
                                          fromOldLU ? run.oldLICN : LLICN));
  files::WR1I1B(UNIT, MMTENDOG, run.BLKEND, 1, run.nblkend, NUMBER_BUDGET, TAG, run.errval);
  return afterCall(run.errval);
}

// The selector of the rows retained by subset within ORND; TORND must be N.
Flow selector(Run& run, const ComponentSet& subset, int32& tendret, bool individual) {
  int32 tornd = 0;
  dialogue::SBSET(run.nvar, run.lengths, run.ORND.count, MMAXLIST, run.ORND.nlist, run.ORND.list,
                  subset.count, subset.nlist, subset.list, MMTENDOG, WORK_SIZE, run.RETSEL, tornd,
                  tendret, run.work1, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (tornd != run.N) {
    if (individual) plat::outFree(" ?ERROR in individual stage 5");
    plat::outFree(" TORND= ", tornd);
    run.errval = individual ? "E--TYPE: 2  INDIVIDUAL CASE" : "E--TYPE: 2  CUMULATIVE CASE";
    return Flow::Own;
  }
  return Flow::Next;
}

// The solve and column of one right-hand side in RHS.
Flow solveAndWrite(Run& run, plat::Span1<float> rhs, int32 var, int32 comp, int32 tendret) {
  SLVWRT(run.N, run.A, LLICN, run.COLNUM, run.KEEPLU, run.W, rhs, run.RETSEL, var, comp, tendret,
         TAG, NUMBER_BUDGET, UNIT, run.RETVALS, run.errval);
  return afterCall(run.errval);
}

// One record group of the scratch file into RHS: the key must be (var, comp).
Flow readScratchColumn(Run& run, int32 var, int32 comp) {
  int32 backVar = 0;
  int32 backComp = 0;
  files::RecordReader rec(SCRATCH_UNIT);
  rec.integer(backVar).integer(backComp);
  if (const int32 st = rec.finish(); st != 0) return fileReadStop(run, SCRATCH_UNIT, st);
  int32 nvalues = 0;
  int32 nrows = 0;
  files::RD1R1(SCRATCH_UNIT, MMTENDOG, run.backValues, 1, nvalues, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::RD1I1(SCRATCH_UNIT, MMTENDOG, run.backRows, 1, nrows, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  dialogue::TSTEQI(nvalues, nrows, "E 2 310", run.errval);
  if (failed(run.errval)) return Flow::Own;
  for (int32 k = 1; k <= nvalues; ++k) run.backValues(k) = -run.backValues(k);
  dialogue::TSTEQI(backVar, var, "E 2 320", run.errval);
  if (failed(run.errval)) return Flow::Own;
  dialogue::TSTEQI(backComp, comp, "E 2 330", run.errval);
  if (failed(run.errval)) return Flow::Own;

  for (int32 r = 1; r <= run.N; ++r) run.RHS(r) = 0.0f;
  for (int32 k = 1; k <= nrows; ++k) run.RHS(run.backRows(k)) = run.backValues(k);
  return Flow::Next;
}

// Block INDS: one column for each individually-retained shocked component.
Flow individualColumns(Run& run) {
  if (const int32 st = files::rewindFile(SCRATCH_UNIT); st != 0) {
    plat::outFree(" **ERROR rewinding", files::layout::SCRATCH_SUFFIX, "file on unit number: ",
                  SCRATCH_UNIT);
    plat::outFree("   (IOSTAT value: ", st, ".)");
    run.errval = "E--REWIND RHS ERROR";
    return Flow::Own;
  }
  int32 tendret = 0;
  if (Flow f = selector(run, run.INND, tendret, true); failed(f)) return f;
  files::writeHeaderRecord(UNIT, files::layout::INDS);
  files::writeCountRecord(UNIT, tendret);

  int32 pos = 0;
  for (int32 i = 1; i <= run.nvar; ++i) {
    if (run.INEX.count(i) == 0) continue;
    const int32 len = run.lengths(i);
    const plat::Span1<int32> map = run.work2.span();
    files::CNTPOS(len, run.INEX.count(i), MMAXLIST, run.INEX.nlist, run.INEX.list, pos, map,
                  run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
    files::writeKeyRecord(UNIT, i, 0);
    for (int32 j = 1; j <= len; ++j) {
      if (map(j) == 0) continue;
      if (Flow f = readScratchColumn(run, i, j); failed(f)) return f;
      if (Flow f = solveAndWrite(run, run.RHS, i, j, tendret); failed(f)) return f;
    }
  }
  plat::outFree(" All individual columns solved.");
  return Flow::Next;
}

// Block CUMS: the cumulative column.
Flow cumulativeColumn(Run& run) {
  int32 tendret = 0;
  if (Flow f = selector(run, run.CMND, tendret, false); failed(f)) return f;
  files::writeHeaderRecord(UNIT, files::layout::CUMS);
  files::writeCountRecord(UNIT, tendret);
  if (Flow f = solveAndWrite(run, run.CUMRHS, 0, 0, tendret); failed(f)) return f;
  plat::outFree(" Cumulative column solved.");
  return Flow::Next;
}

}  // namespace

Flow stage5(Run& run) {
  beginStage(5);
  const bool individual = run.individualWanted == "y";
  if (Flow f = descriptiveBlocks(run); failed(f)) return f;
  if (individual) {
    if (Flow f = individualColumns(run); failed(f)) return f;
  }
  if (run.cumulativeWanted == "y") {
    if (Flow f = cumulativeColumn(run); failed(f)) return f;
  }

  // closing
  if (individual) {
    files::CLSEQ(SCRATCH_UNIT, "delete", run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
    run.open.scratch.closed();
  }
  run.open.solution.closeKept(run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  const std::string_view suffix = files::layout::SOLUTION_SUFFIX;
  reportRetained("SOLUTION", suffix, std::string(run.solutionName.view()) + std::string(suffix));
  endStage(5);
  return Flow::Next;
}

}  // namespace drumo
