// Stage 5: the SOLUTION file (unit 13). Writes its descriptive blocks, MODL
// to SLVS, then solves one individual column for each right-hand side of the
// scratch file (unit 14) and the cumulative column from CUMRHS, each
// restricted to its retained endogenous rows (SLVWRT); deletes the scratch
// file, closes and keeps the SOLUTION file. The work space of the columns
// (RHS, RETSEL, RETVALS and the column read back, 15 kB) is the stage's own,
// on the heap.
#include <memory>
#include <string>

#include "dialogue/compsets.hpp"
#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "lufile.hpp"
#include "members.hpp"
#include "slvwrt.hpp"

namespace drumo {

namespace {

using files::layout::TAG;
constexpr int32 UNIT = SOLUTION_UNIT;

Flow writeSet(Run& run, std::string_view label, const ComponentSet& set) {
  files::WRPTR(UNIT, label, TAG, NUMBER_BUDGET, run.model.nvar, MMTVECTNAME, set.count, set.nlist,
               MMAXLIST, set.list, run.errval);
  return afterCall(run.errval);
}

// Blocks MODL to SLVS, before any solve uses W.
Flow descriptiveBlocks(Run& run) {
  const bool individual = run.answers.individualWanted == "y";
  const bool cumulative = run.answers.cumulativeWanted == "y";
  files::writeModelBlock(UNIT, run.model.name, run.model.version, run.model.identifier);
  files::writeHeaderRecord(UNIT, files::layout::VDSC);
  files::WR1C1B(UNIT, MAX_DESC_LINES, plat::textArray(run.description.lines), 1,
                run.description.count, TEXT_BUDGET, TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::WRVARS(UNIT, MMTVECTNAME, run.model.nvar, plat::textArray(run.model.names),
                run.model.lengths, NUMBER_BUDGET, TEXT_BUDGET, TAG, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (Flow f = writeSet(run, files::layout::OREX, run.sets.OREX); failed(f)) return f;
  if (Flow f = writeSet(run, files::layout::ORND, run.sets.ORND); failed(f)) return f;
  files::writeUvalBlock(UNIT, run.lu.U);
  if (Flow f = writeSet(run, files::layout::SHCK, run.sets.SHCK); failed(f)) return f;
  files::WR1R1B(UNIT, MMAXSHOCK, run.shocks.SHOCKVAL, 1, run.shocks.nshockval, NUMBER_BUDGET, TAG,
                run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::writeCinaBlock(UNIT, run.answers.cumulativeWanted, run.answers.individualWanted);
  if (cumulative) {
    if (Flow f = writeSet(run, files::layout::CMND, run.sets.CMND); failed(f)) return f;
  }
  if (individual) {
    if (Flow f = writeSet(run, files::layout::INEX, run.sets.INEX); failed(f)) return f;
    if (Flow f = writeSet(run, files::layout::INND, run.sets.INND); failed(f)) return f;
  }

  // the factors' statistics, with the LU file's storage sizes when they came from one
  return writeSlvsBlock(run, UNIT);
}

// The work space of the solution columns.
struct Columns {
  Array1<float, MMTENDOG> RHS;      // a right-hand side, then its solution
  Array1<int32, MMTENDOG> RETSEL;   // the selector of the retained rows
  Array1<float, MMTENDOG> RETVALS;  // the retained values
  Array1<float, MMTENDOG> values;   // a column read back from the scratch file
  Array1<int32, MMTENDOG> rows;     //   and its rows
};

// The selector of the rows retained by subset within ORND; TORND must be N.
Flow selector(Run& run, Columns& work, const ComponentSet& subset, int32& tendret,
              bool individual) {
  const ComponentSet& ornd = run.sets.ORND;
  int32 tornd = 0;
  Array1<int32, WORK_SIZE> marks;
  dialogue::SBSET(run.model.nvar, run.model.lengths, ornd.count, MMAXLIST, ornd.nlist, ornd.list,
                  subset.count, subset.nlist, subset.list, MMTENDOG, WORK_SIZE, work.RETSEL, tornd,
                  tendret, marks, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (tornd != run.matrix.N) {
    if (individual) plat::outFree(" ?ERROR in individual stage 5");
    plat::outFree(" TORND= ", tornd);
    run.errval = individual ? "E--TYPE: 2  INDIVIDUAL CASE" : "E--TYPE: 2  CUMULATIVE CASE";
    return Flow::Own;
  }
  return Flow::Next;
}

// The solve and column of one right-hand side in rhs.
Flow solveAndWrite(Run& run, Columns& work, plat::Span1<float> rhs, int32 var, int32 comp,
                   int32 tendret) {
  const Matrix& m = run.matrix;
  SLVWRT(m.N, m.A, LLICN, m.COLNUM, run.lu.KEEPLU, run.lu.W, rhs, work.RETSEL, var, comp, tendret,
         TAG, NUMBER_BUDGET, UNIT, work.RETVALS, run.errval);
  return afterCall(run.errval);
}

// One record group of the scratch file into RHS: the key must be (var, comp).
Flow readScratchColumn(Run& run, Columns& work, int32 var, int32 comp) {
  int32 backVar = 0;
  int32 backComp = 0;
  files::RecordReader rec(SCRATCH_UNIT);
  rec.integer(backVar).integer(backComp);
  if (const int32 st = rec.finish(); st != 0) return fileReadStop(run, SCRATCH_UNIT, st);
  int32 nvalues = 0;
  int32 nrows = 0;
  files::RD1R1(SCRATCH_UNIT, MMTENDOG, work.values, 1, nvalues, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::RD1I1(SCRATCH_UNIT, MMTENDOG, work.rows, 1, nrows, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  dialogue::TSTEQI(nvalues, nrows, "E 2 310", run.errval);
  if (failed(run.errval)) return Flow::Own;
  for (int32 k = 1; k <= nvalues; ++k) work.values(k) = -work.values(k);
  dialogue::TSTEQI(backVar, var, "E 2 320", run.errval);
  if (failed(run.errval)) return Flow::Own;
  dialogue::TSTEQI(backComp, comp, "E 2 330", run.errval);
  if (failed(run.errval)) return Flow::Own;

  for (int32 r = 1; r <= run.matrix.N; ++r) work.RHS(r) = 0.0f;
  for (int32 k = 1; k <= nrows; ++k) work.RHS(work.rows(k)) = work.values(k);
  return Flow::Next;
}

// Block INDS: one column for each individually-retained shocked component.
Flow individualColumns(Run& run, Columns& work) {
  if (const int32 st = files::rewindFile(SCRATCH_UNIT); st != 0) {
    plat::outFree(" **ERROR rewinding", files::layout::SCRATCH_SUFFIX, "file on unit number: ",
                  SCRATCH_UNIT);
    plat::outFree("   (IOSTAT value: ", st, ".)");
    run.errval = "E--REWIND RHS ERROR";
    return Flow::Own;
  }
  int32 tendret = 0;
  if (Flow f = selector(run, work, run.sets.INND, tendret, true); failed(f)) return f;
  files::writeHeaderRecord(UNIT, files::layout::INDS);
  files::writeCountRecord(UNIT, tendret);

  // a variable record before the columns of each variable
  const auto start = [](int32 var) {
    files::writeKeyRecord(UNIT, var, 0);
    return Flow::Next;
  };
  const Flow f = forEachMember(run, run.sets.INEX, start, [&](const Member& e) {
    if (Flow g = readScratchColumn(run, work, e.var, e.comp); failed(g)) return g;
    return solveAndWrite(run, work, work.RHS, e.var, e.comp, tendret);
  });
  if (failed(f)) return f;
  plat::outFree(" All individual columns solved.");
  return Flow::Next;
}

// Block CUMS: the cumulative column.
Flow cumulativeColumn(Run& run, Columns& work) {
  int32 tendret = 0;
  if (Flow f = selector(run, work, run.sets.CMND, tendret, false); failed(f)) return f;
  files::writeHeaderRecord(UNIT, files::layout::CUMS);
  files::writeCountRecord(UNIT, tendret);
  if (Flow f = solveAndWrite(run, work, run.shocks.CUMRHS, 0, 0, tendret); failed(f)) return f;
  plat::outFree(" Cumulative column solved.");
  return Flow::Next;
}

}  // namespace

Flow stage5(Run& run) {
  beginStage(5);
  const bool individual = run.answers.individualWanted == "y";
  if (Flow f = descriptiveBlocks(run); failed(f)) return f;
  auto work = std::make_unique<Columns>();
  if (individual) {
    if (Flow f = individualColumns(run, *work); failed(f)) return f;
  }
  if (run.answers.cumulativeWanted == "y") {
    if (Flow f = cumulativeColumn(run, *work); failed(f)) return f;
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
  reportRetained("SOLUTION", suffix,
                 std::string(run.fileNames.solution.view()) + std::string(suffix));
  endStage(5);
  return Flow::Next;
}

}  // namespace drumo
