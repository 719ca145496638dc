// Stage 2: the right-hand sides. Scales every shocked column of the equations
// matrix in place by its shock, forms the cumulative right-hand side CUMRHS
// (the negated row sums of the scaled columns) when the cumulative column is
// wanted, and writes each individually-retained scaled column to the
// scratch file (unit 14, left open for stage 5) when individual columns
// are wanted. Reads the vector variables, SHCK, SHOCKVAL, INEX and the two
// flags; writes A, CUMRHS and the scratch file. The position maps of one
// variable in SHCK and INEX are the walk's (members.hpp).
#include <string>

#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "members.hpp"
#include "stages.hpp"

namespace drumo {

namespace {

using files::layout::SCRATCH_SUFFIX;

// Creates the scratch file after the SOLUTION file's typed name.
Flow openScratch(Run& run) {
  bool opened = false;
  const std::string name =
      std::string(run.fileNames.solution.view()) + std::string(SCRATCH_SUFFIX);
  files::OPSEQ(SCRATCH_UNIT, name, "new", "unformatted", opened, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (!opened) {
    plat::outFree(" **STOP because could not open ", SCRATCH_SUFFIX, " file.");
    run.errval = "E--could not open " + std::string(SCRATCH_SUFFIX) + " file.";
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
  return afterCall(run.errval);
}

}  // namespace

Flow stage2(Run& run) {
  beginStage(2);
  const bool individual = run.answers.individualWanted == "y";
  const bool cumulative = run.answers.cumulativeWanted == "y";

  if (individual) {
    if (const Flow f = openScratch(run); failed(f)) return f;
  }

  Matrix& m = run.matrix;
  Shocks& shocks = run.shocks;
  const ComponentSet& inex = run.sets.INEX;
  if (cumulative)
    for (int32 r = 1; r <= m.neq; ++r) shocks.CUMRHS(r) = 0.0f;

  // each shocked column, with the variable's position map in INEX
  PositionMaps retained(inex);
  bool someRetained = false;
  int32 nindividual = 0;
  const auto start = [&](int32 var) {
    someRetained = inex.count(var) > 0;
    return someRetained ? retained.take(var, run.model.lengths(var), run.errval) : Flow::Next;
  };
  const Flow f = forEachMember(run, run.sets.SHCK, start, [&](const Member& s) {
    const int32 first = m.COLPTR(s.column);
    const int32 last = m.COLPTR(s.column + 1) - 1;

    // scale the column, then add it into the cumulative sums
    if (last >= first) {
      const float shock = shocks.SHOCKVAL(s.number);
      for (int32 k = first; k <= last; ++k) m.A(k) = m.A(k) * shock;
      if (cumulative)
        for (int32 k = first; k <= last; ++k) shocks.CUMRHS(m.IRN(k)) += m.A(k);
    }

    // an individually-retained column goes to the scratch file
    if (!someRetained || retained.rank(s.comp) == 0) return Flow::Next;
    ++nindividual;
    return writeScratchColumn(run, s.var, s.comp, first, last - first + 1);
  });
  if (failed(f)) return f;

  if (cumulative) {
    for (int32 r = 1; r <= m.neq; ++r) shocks.CUMRHS(r) = -shocks.CUMRHS(r);
    plat::outFree(" Cumulative right hand side formed.");
  }
  int32 nshocked = 0;
  for (int32 i = 1; i <= run.model.nvar; ++i) nshocked += run.sets.SHCK.count(i);
  plat::outFree(" Total number of individual right hand sides ", "retained is: ", nindividual);
  plat::outFree(" Total number of components shocked is: ", nshocked);
  endStage(2);
  return Flow::Next;
}

}  // namespace drumo
