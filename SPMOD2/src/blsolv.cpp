// BLSOLV: solves A x = b (SOLVEMODE 1) or its transpose with the LU factors
// of the diagonal blocks and the off-diagonal part. Reads the factors and
// KEEPLU's columns, overwrites RHS with the solution, uses W as work space
// indexed by position, and leaves the residual of the singular positions in
// BLSTATE().RESID. ROWPERM(N) is negated during the solve and restored.
//
// The row lengths are checked once, before the solve, to keep every factor
// row inside A and COLNUM; factors that fail the check end the run. The
// solve then reads the rows unchecked; each entry's column number, each
// pivot's position and each permuted position is checked as it is read.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "spmod2/internal.hpp"

namespace spmod2 {

namespace {

using int64 = std::int64_t;

// The magnitude of a permutation entry (its sign marks block ends and
// singular positions); 0, which no array holds, for the one without.
int32 position(int32 v) { return v == INT32_MIN ? 0 : (v < 0 ? -v : v); }

// The factors as plain arrays, positions counted from 1 by the accessors.
struct Factors {
  const int32* colnum;  // COLNUM(1 .. LICN)
  const float* a;       // A(1 .. LICN)
  int32 LICN;
  const int32* rowLen;  // ROWLEN(1 .. N) and the like
  const int32* lRowLen;
  const int32* offLen;
  const int32* rowPerm;
  const int32* colPerm;
  float* w;  // W(1 .. N)
  int32 N;
  bool hasOff;
  float resid = 0.0f;

  int32 ROWLEN(int32 i) const { return rowLen[i - 1]; }
  int32 LROWLEN(int32 i) const { return lRowLen[i - 1]; }
  int32 OFFLEN(int32 i) const { return offLen[i - 1]; }
  int32 ROWPERM(int32 i) const { return rowPerm[i - 1]; }
  int32 COLPERM(int32 i) const { return colPerm[i - 1]; }
  float& W(int32 i) const { return w[i - 1]; }
  // W at the column of the entry in storage position pos, checked.
  float& Wcol(int32 pos) const {
    const int32 c = colnum[pos - 1];
    if (static_cast<std::uint32_t>(c - 1) >= static_cast<std::uint32_t>(N))
      plat::indexFault("array", c, N);
    return w[c - 1];
  }
  float A(int32 pos) const { return a[pos - 1]; }
  // A pivot's value: the one position that a row's lengths do not bound.
  float pivot(int32 pos) const {
    if (pos < 1 || pos > LICN) plat::indexFault("array", pos, LICN);
    return a[pos - 1];
  }

  // A position left without a usable pivot: its value goes to the residual.
  void singular(int32 k) {
    resid = std::max(resid, std::fabs(W(k)));
    W(k) = 0.0f;
  }

  void check(int32 DIAGSTART, int32 DIAGEND, bool system) const;
  void solveSystem(int32 DIAGSTART);
  void solveTransposed(int32 DIAGSTART, int32 DIAGEND);
};

// Every row and off-diagonal segment that the solve reads lies in 1 .. LICN.
void Factors::check(int32 DIAGSTART, int32 DIAGEND, bool system) const {
  int64 rows = 0;
  int64 offs = 0;
  for (int32 i = 1; i <= N; ++i) {
    if (ROWLEN(i) < 0 || LROWLEN(i) < 0 || LROWLEN(i) > ROWLEN(i))
      plat::fatal("LUSOLV: row lengths of the factors inconsistent");
    rows += ROWLEN(i);
    if (hasOff) {
      if (OFFLEN(i) < 0) plat::fatal("LUSOLV: off-diagonal lengths inconsistent");
      offs += OFFLEN(i);
    }
  }
  // the factor rows one after the other from DIAGSTART (system) or ending
  // at DIAGEND (transpose); the off-diagonal part from 1 or ending before
  // DIAGSTART
  const bool inside = system ? DIAGSTART >= 1 && DIAGSTART - 1 + rows <= LICN && offs <= LICN
                             : DIAGEND <= LICN && DIAGEND - rows >= 0 && DIAGSTART - 1 <= LICN &&
                                   DIAGSTART - 1 - offs >= 0;
  if (!inside) plat::fatal("LUSOLV: factors beyond LICN");
}

void Factors::solveSystem(int32 DIAGSTART) {
  int32 off = 1;
  int32 first = 1;
  int32 fac = DIAGSTART;
  for (int32 i = 1; i <= N; ++i) {
    // forward: off-diagonal entries and the L part of row position i
    float x = W(i);
    if (hasOff) {
      const int32 end = off + OFFLEN(i);
      for (; off < end; ++off) x -= A(off) * Wcol(off);
    }
    for (int32 pos = fac, end = fac + LROWLEN(i); pos < end; ++pos) x += A(pos) * Wcol(pos);
    fac += ROWLEN(i);
    W(i) = x;
    if (ROWPERM(i) >= 0) continue;

    // back-substitute the block first .. i; trailing singular positions first
    int32 e = fac;
    int32 k = i;
    for (; k >= first && COLPERM(k) <= 0; --k) {
      e -= ROWLEN(k);
      singular(k);
    }
    for (; k >= first; --k) {
      const int32 s = e - ROWLEN(k);
      const int32 piv = s + LROWLEN(k);
      float y = W(k);
      for (int32 pos = piv + 1; pos < e; ++pos) y -= A(pos) * Wcol(pos);
      W(k) = y;
      const float p = pivot(piv);
      if (p == 0.0f) {
        singular(k);
      } else {
        W(k) = y / p;
      }
      e = s;
    }
    first = i + 1;
  }
}

void Factors::solveTransposed(int32 DIAGSTART, int32 DIAGEND) {
  int32 offEnd = DIAGSTART;
  int32 start = DIAGEND + 1;
  int32 end = DIAGEND + 1;
  int32 l = N;
  while (l != 0) {
    // find the block f .. l and its storage start
    start -= ROWLEN(l);
    int32 k = l - 1;
    for (; k > 0 && ROWPERM(k) >= 0; --k) start -= ROWLEN(k);
    const int32 f = k + 1;

    // forward through U transposed
    int32 ptr = start;
    for (int32 i = f; i <= l; ++i) {
      if (W(i) != 0.0f) {
        if (COLPERM(i) < 0) {
          for (int32 r = i; r <= l; ++r) singular(r);
          break;
        }
        const int32 piv = ptr + LROWLEN(i);
        const float p = pivot(piv);
        if (p == 0.0f) {
          singular(i);
        } else {
          W(i) /= p;
          for (int32 pos = piv + 1; pos < ptr + ROWLEN(i); ++pos) Wcol(pos) -= A(pos) * W(i);
        }
      }
      ptr += ROWLEN(i);
    }

    // backward through L transposed and the off-diagonal entries
    ptr = end;
    for (int32 i = l; i >= f; --i) {
      ptr -= ROWLEN(i);
      for (int32 pos = ptr; pos < ptr + LROWLEN(i); ++pos) Wcol(pos) += A(pos) * W(i);
      if (hasOff && OFFLEN(i) != 0) {
        offEnd -= OFFLEN(i);
        for (int32 pos = offEnd; pos < offEnd + OFFLEN(i); ++pos) Wcol(pos) -= A(pos) * W(i);
      }
    }
    end = start;
    l = f - 1;
  }
}

}  // namespace

void BLSOLV(int32 N, Span1<const int32> COLNUM, Span1<const float> A, int32 LICN,
            Span1<const int32> ROWLEN, Span1<const int32> LROWLEN, Span1<const int32> OFFLEN,
            int32 DIAGSTART, int32 DIAGEND, Span1<int32> ROWPERM, Span1<const int32> COLPERM,
            Span1<float> RHS, Span1<float> W, int32 SOLVEMODE) {
  // views at least as long as their stated sizes
  RHS = RHS.first(N);
  Factors fx{COLNUM.first(LICN).data(), A.first(LICN).data(), LICN,
             ROWLEN.first(N).data(),    LROWLEN.first(N).data(), OFFLEN.first(N).data(),
             ROWPERM.first(N).data(),   COLPERM.first(N).data(), W.first(N).data(),
             N,                         OFFLEN(1) >= 0};
  const bool system = SOLVEMODE == 1;
  fx.check(DIAGSTART, DIAGEND, system);

  if (system) {
    ROWPERM(N) = -ROWPERM(N);
    for (int32 i = 1; i <= N; ++i) W(i) = RHS(position(ROWPERM(i)));
    fx.solveSystem(DIAGSTART);
    for (int32 i = 1; i <= N; ++i) RHS(position(COLPERM(i))) = W(i);
    ROWPERM(N) = -ROWPERM(N);
  } else {
    for (int32 i = 1; i <= N; ++i) W(i) = RHS(position(COLPERM(i)));
    fx.solveTransposed(DIAGSTART, DIAGEND);
    for (int32 i = 1; i <= N; ++i) RHS(position(ROWPERM(i))) = W(i);
  }
  BLSTATE().RESID = fx.resid;
}

}  // namespace spmod2
