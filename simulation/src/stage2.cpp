// Stage 2: the right-hand sides. Scales every shocked column of the equations
// matrix in place by its shock, forms the cumulative right-hand side CUMRHS
// (the negated row sums of the scaled columns) when the cumulative column is
// wanted, and writes each individually-retained scaled column to the
// scratch file (.RH4, unit 14, left open for stage 5) when individual columns
// are wanted. Reads the vector variables, SHCK, SHOCKVAL, INEX and the two
// flags; writes A, CUMRHS and the scratch file; work1 and work2 hold the
// position maps of one variable in SHCK and INEX.
#include <string>

#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "stages.hpp"

namespace drumo {

namespace {

using files::layout::SCRATCH_SUFFIX;

// Creates the scratch file after the SOLUTION file's typed name.
Flow openScratch(Run& run) {
  bool opened = false;
  const std::string name =
      std::string(run.fileNames.solution.legal()) + std::string(SCRATCH_SUFFIX);
  files::OPSEQ(SCRATCH_UNIT, name, "new", "unformatted", opened, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (!opened) {
    plat::outFree(" **STOP because could not open ", SCRATCH_SUFFIX, " file.");
    run.errval = "E--could not open .RH4 file.";
    return Flow::Own;
  }
  run.open.scratch.opened();
  return Flow::Next;
}

// One record group of the scratch file: (variable, component), the column's
// values and its row numbers as plain headed arrays.
Flow writeScratchColumn(Run& run, int32 var, int32 comp, int32 first, int32 count) {
  files::RecordWriter(SCRATCH_UNIT).integer(var).integer(comp).end();
  // an empty column may start one past the last nonzero, beyond IRN's places
  const int32 start = count > 0 ? first : 1;
  files::WR1R1(SCRATCH_UNIT, LLICN, run.matrix.A, start, count, NUMBER_BUDGET, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::WR1I1(SCRATCH_UNIT, LLIRN, run.matrix.IRN, start, count, NUMBER_BUDGET, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  return Flow::Next;
}

}  // namespace

Flow stage2(Run& run) {
  beginStage(2);
  const bool individual = run.answers.individualWanted == "y";
  const bool cumulative = run.answers.cumulativeWanted == "y";

  if (individual) {
    if (const Flow f = openScratch(run); failed(f)) return f;
  }

  int32 nindividual = 0;
  int32 offset = 0;     // columns of the variables passed
  int32 shockpos = 0;   // shocked components of the variables passed
  int32 shckpos = 0;    // list positions in SHCK and INEX
  int32 inexpos = 0;
  if (cumulative)
    for (int32 r = 1; r <= run.matrix.neq; ++r) run.shocks.CUMRHS(r) = 0.0f;

  for (int32 i = 1; i <= run.model.nvar; ++i) {
    const int32 len = run.model.lengths(i);
    if (run.sets.SHCK.count(i) != 0) {
      // position maps of the variable in SHCK and INEX
      Array1<int32, WORK_SIZE> shocked;
      Array1<int32, WORK_SIZE> retained;
      files::CNTPOS(len, run.sets.SHCK.count(i), MMAXLIST, run.sets.SHCK.nlist, run.sets.SHCK.list,
                    shckpos, shocked, run.errval);
      if (failed(run.errval)) return Flow::PassedOn;
      const bool someRetained = run.sets.INEX.count(i) > 0;
      if (someRetained) {
        files::CNTPOS(len, run.sets.INEX.count(i), MMAXLIST, run.sets.INEX.nlist,
                      run.sets.INEX.list, inexpos, retained, run.errval);
        if (failed(run.errval)) return Flow::PassedOn;
      }

      for (int32 j = 1; j <= len; ++j) {
        if (shocked(j) == 0) continue;
        const int32 c = offset + j;
        const int32 first = run.matrix.COLPTR(c);
        const int32 last = run.matrix.COLPTR(c + 1) - 1;

        // scale the column, then add it into the cumulative sums
        if (last >= first) {
          const float s = run.shocks.SHOCKVAL(shockpos + shocked(j));
          for (int32 k = first; k <= last; ++k) run.matrix.A(k) = run.matrix.A(k) * s;
          if (cumulative)
            for (int32 k = first; k <= last; ++k)
              run.shocks.CUMRHS(run.matrix.IRN(k)) += run.matrix.A(k);
        }

        // an individually-retained column goes to the scratch file
        if (someRetained && retained(j) > 0) {
          const Flow f = writeScratchColumn(run, i, j, first, last - first + 1);
          if (failed(f)) return f;
          ++nindividual;
        }
      }
      shockpos += run.sets.SHCK.count(i);
    }
    offset += len;
  }

  if (cumulative) {
    for (int32 r = 1; r <= run.matrix.neq; ++r) run.shocks.CUMRHS(r) = -run.shocks.CUMRHS(r);
    plat::outFree(" Cumulative right hand side formed.");
  }
  plat::outFree(" Total number of individual right hand sides ", "retained is: ", nindividual);
  plat::outFree(" Total number of components shocked is: ", shockpos);
  endStage(2);
  return Flow::Next;
}

}  // namespace drumo
