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
  const std::string name = std::string(run.solutionName.view()) + std::string(SCRATCH_SUFFIX);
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
  files::WR1R1(SCRATCH_UNIT, LLICN, run.A, start, count, NUMBER_BUDGET, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  files::WR1I1(SCRATCH_UNIT, LLIRN, run.IRN, start, count, NUMBER_BUDGET, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  return Flow::Next;
}

}  // namespace

Flow stage2(Run& run) {
  beginStage(2);
  const bool individual = run.individualWanted == "y";
  const bool cumulative = run.cumulativeWanted == "y";

  if (individual) {
    if (const Flow f = openScratch(run); failed(f)) return f;
  }

  int32 nindividual = 0;
  int32 offset = 0;     // columns of the variables passed
  int32 shockpos = 0;   // shocked components of the variables passed
  int32 shckpos = 0;    // list positions in SHCK and INEX
  int32 inexpos = 0;
  if (cumulative)
    for (int32 r = 1; r <= run.neq; ++r) run.CUMRHS(r) = 0.0f;

  for (int32 i = 1; i <= run.nvar; ++i) {
    const int32 len = run.lengths(i);
    if (run.SHCK.count(i) != 0) {
      // position maps of the variable in SHCK and INEX
      const plat::Span1<int32> shocked = run.work1.span();
      const plat::Span1<int32> retained = run.work2.span();
      files::CNTPOS(len, run.SHCK.count(i), MMAXLIST, run.SHCK.nlist, run.SHCK.list, shckpos,
                    shocked, run.errval);
      if (failed(run.errval)) return Flow::PassedOn;
      const bool someRetained = run.INEX.count(i) > 0;
      if (someRetained) {
        files::CNTPOS(len, run.INEX.count(i), MMAXLIST, run.INEX.nlist, run.INEX.list, inexpos,
                      retained, run.errval);
        if (failed(run.errval)) return Flow::PassedOn;
      }

      for (int32 j = 1; j <= len; ++j) {
        if (shocked(j) == 0) continue;
        const int32 c = offset + j;
        const int32 first = run.COLPTR(c);
        const int32 last = run.COLPTR(c + 1) - 1;

        // scale the column, then add it into the cumulative sums
        if (last >= first) {
          const float s = run.SHOCKVAL(shockpos + shocked(j));
          for (int32 k = first; k <= last; ++k) run.A(k) = run.A(k) * s;
          if (cumulative)
            for (int32 k = first; k <= last; ++k) run.CUMRHS(run.IRN(k)) += run.A(k);
        }

        // an individually-retained column goes to the scratch file
        if (someRetained && retained(j) > 0) {
          const Flow f = writeScratchColumn(run, i, j, first, last - first + 1);
          if (failed(f)) return f;
          ++nindividual;
        }
      }
      shockpos += run.SHCK.count(i);
    }
    offset += len;
  }

  if (cumulative) {
    for (int32 r = 1; r <= run.neq; ++r) run.CUMRHS(r) = -run.CUMRHS(r);
    plat::outFree(" Cumulative right hand side formed.");
  }
  plat::outFree(" Total number of individual right hand sides ", "retained is: ", nindividual);
  plat::outFree(" Total number of components shocked is: ", shockpos);
  endStage(2);
  return Flow::Next;
}

}  // namespace drumo
