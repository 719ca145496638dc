// Stage 3: the left-hand side. Compacts the equations matrix in place to the
// endogenous columns (ORND, in variable and component order), fills COLNUM
// with each entry's column, refuses an empty column or a row without a
// nonzero, and reports the order N and the entries NZ. With an environment
// from an old LU file it reads the stored factors instead (lufile.cpp) and
// the run goes on with stage 5.
#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "lufile.hpp"
#include "members.hpp"

namespace drumo {

namespace {

// Keeps the endogenous columns, in order, at the front of A, IRN and COLPTR;
// N becomes their number and NZ their entries.
Flow compact(Run& run) {
  Matrix& m = run.matrix;
  int32 kept = 0;
  m.N = 0;
  const Flow f = forEachMember(run, run.sets.ORND, [&](const Member& e) {
    // the old pointers of column c are read before COLPTR(N+1), N+1 <= c, is written
    const int32 first = m.COLPTR(e.column);
    const int32 last = m.COLPTR(e.column + 1) - 1;
    m.COLPTR(m.N + 1) = kept + 1;
    for (int32 k = first; k <= last; ++k) {
      ++kept;
      m.A(kept) = m.A(k);
      m.IRN(kept) = m.IRN(k);
    }
    ++m.N;
    return Flow::Next;
  });
  if (failed(f)) return f;
  m.COLPTR(m.N + 1) = kept + 1;
  m.NZ = kept;
  return Flow::Next;
}

// COLNUM of every entry; true when some column has no entry.
bool columnNumbers(Run& run) {
  bool empty = false;
  for (int32 col = 1; col <= run.matrix.N; ++col) {
    const int32 first = run.matrix.COLPTR(col);
    const int32 last = run.matrix.COLPTR(col + 1) - 1;
    if (last >= first) {
      for (int32 k = first; k <= last; ++k) run.matrix.COLNUM(k) = col;
    } else {
      plat::outFmt("  ** All entries of column " + plat::intField(col, 7) +
                   " of the LHS matrix are zero.");
      empty = true;
    }
  }
  return empty;
}

// True when some row has no nonzero entry.
bool zeroRows(const Run& run) {
  Array1<int32, MMTENDOG> nonzeros;
  for (int32 k = 1; k <= run.matrix.NZ; ++k)
    if (run.matrix.A(k) != 0.0f) ++nonzeros(run.matrix.IRN(k));
  bool zero = false;
  for (int32 row = 1; row <= run.matrix.N; ++row) {
    if (nonzeros(row) != 0) continue;
    plat::outFmt("  ** All entries of row " + plat::intField(row, 7) +
                 " of the LHS matrix are zero.");
    zero = true;
  }
  return zero;
}

}  // namespace

Flow stage3(Run& run) {
  beginStage(3);
  if (run.answers.environmentChoice == "l") {
    if (Flow f = readOldFactors(run); failed(f)) return f;
    plat::outFree(" Old LU decomposition read.");
    plat::outFree(" Omit stage 4 and rest of stage 3;", " go to stage 5.");
    return Flow::Next;
  }

  if (const Flow f = compact(run); failed(f)) return f;
  const bool emptyColumn = columnNumbers(run);

  // row test
  dialogue::TSTLEI(run.matrix.N, MMTENDOG, "E 3 250", run.errval);
  if (failed(run.errval)) return Flow::Own;
  const bool zeroRow = zeroRows(run);

  // report and decision
  plat::outFree(" Total number of endogenous variables is: ", run.matrix.N);
  plat::outFree(" Total number of nonzero entries ");
  plat::outFree("  in the left hand side matrix is: ", run.matrix.NZ);
  if (emptyColumn || zeroRow) {
    plat::outFmt("");
    plat::outFmt("  LHS matrix must be singular, because at least one");
    plat::outFmt("   row or column contains only zeros. Cannot continue.");
    run.errval = "E-One row or column of LHS matrix is all zero";
    return Flow::Own;
  }
  endStage(3);
  return Flow::Next;
}

}  // namespace drumo
