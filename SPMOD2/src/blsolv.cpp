// BLSOLV: solves A x = b (SOLVEMODE 1) or its transpose with the LU factors
// of the diagonal blocks and the off-diagonal part. Reads the factors and
// KEEPLU's columns, overwrites RHS with the solution, uses W as work space
// indexed by position, and leaves the residual of the singular positions in
// BLSTATE().RESID. ROWPERM(N) is negated during the solve and restored.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "spmod2/internal.hpp"

namespace spmod2 {

namespace {

struct Factors {
  Span1<const int32> col;
  Span1<const float> val;
  Span1<const int32> ROWLEN, LROWLEN, OFFLEN, COLPERM;
  Span1<int32> ROWPERM;
  Span1<float> W;
  bool hasOff;
  float resid = 0.0f;

  // A position left without a usable pivot: its value goes to the residual.
  void singular(int32 k) {
    resid = std::max(resid, std::fabs(W(k)));
    W(k) = 0.0f;
  }

  void solveSystem(int32 DIAGSTART);
  void solveTransposed(int32 DIAGSTART, int32 DIAGEND);
};

// The entries first .. first+len-1 as plain pointers, checked once; and a
// column position, checked as it is read.
struct Run {
  const float* val;
  const int32* col;
};

void Factors::solveSystem(int32 DIAGSTART) {
  const int32 N = ROWLEN.size();
  const auto n = static_cast<std::uint32_t>(N);
  float* const w0 = W.data();
  const auto seg = [&](int32 first, int32 len) {
    if (len <= 0) return Run{val.data(), col.data()};
    if (first < 1 || std::int64_t{first} + len - 1 > val.size())
      plat::indexFault("array", first < 1 ? first : std::int64_t{first} + len - 1, val.size());
    return Run{val.data() + (first - 1), col.data() + (first - 1)};
  };
  const auto at = [&](int32 c) -> float& {
    if (static_cast<std::uint32_t>(c - 1) >= n) plat::indexFault("array", c, N);
    return w0[c - 1];
  };
  int32 off = 1;
  int32 first = 1;
  int32 fac = DIAGSTART;
  for (int32 i = 1; i <= N; ++i) {
    // forward: off-diagonal entries and the L part of row position i
    float w = W(i);
    if (hasOff && OFFLEN(i) != 0) {
      const int32 len = OFFLEN(i);
      const Run r = seg(off, len);
      for (int32 t = 0; t < len; ++t) w -= r.val[t] * at(r.col[t]);
      off += len;
    }
    const bool blockEnd = ROWPERM(i) < 0;
    const int32 nl = LROWLEN(i);
    const Run r = seg(fac, nl);
    for (int32 t = 0; t < nl; ++t) w += r.val[t] * at(r.col[t]);
    fac += ROWLEN(i);
    W(i) = w;
    if (!blockEnd) continue;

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
      float x = W(k);
      const Run u = seg(piv + 1, e - piv - 1);
      for (int32 t = 0; t < e - piv - 1; ++t) x -= u.val[t] * at(u.col[t]);
      W(k) = x;
      if (val(piv) == 0.0f) {
        singular(k);
      } else {
        W(k) = x / val(piv);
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
  int32 l = ROWLEN.size();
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
        if (val(piv) == 0.0f) {
          singular(i);
        } else {
          W(i) /= val(piv);
          for (int32 pos = piv + 1; pos < ptr + ROWLEN(i); ++pos) W(col(pos)) -= val(pos) * W(i);
        }
      }
      ptr += ROWLEN(i);
    }

    // backward through L transposed and the off-diagonal entries
    ptr = end;
    for (int32 i = l; i >= f; --i) {
      ptr -= ROWLEN(i);
      for (int32 t = 0; t < LROWLEN(i); ++t) W(col(ptr + t)) += val(ptr + t) * W(i);
      if (hasOff && OFFLEN(i) != 0) {
        offEnd -= OFFLEN(i);
        for (int32 pos = offEnd; pos < offEnd + OFFLEN(i); ++pos) W(col(pos)) -= val(pos) * W(i);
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
  RHS = RHS.first(N);
  Factors fx{COLNUM.first(LICN), A.first(LICN), ROWLEN.first(N), LROWLEN.first(N),
             OFFLEN.first(N),    COLPERM.first(N), ROWPERM.first(N), W.first(N),
             OFFLEN(1) >= 0};
  if (SOLVEMODE == 1) {
    ROWPERM(N) = -ROWPERM(N);
    for (int32 i = 1; i <= N; ++i) W(i) = RHS(std::abs(ROWPERM(i)));
    fx.solveSystem(DIAGSTART);
    for (int32 i = 1; i <= N; ++i) RHS(std::abs(COLPERM(i))) = W(i);
    ROWPERM(N) = -ROWPERM(N);
  } else {
    for (int32 i = 1; i <= N; ++i) W(i) = RHS(std::abs(COLPERM(i)));
    fx.solveTransposed(DIAGSTART, DIAGEND);
    for (int32 i = 1; i <= N; ++i) RHS(std::abs(ROWPERM(i))) = W(i);
  }
  BLSTATE().RESID = fx.resid;
}

}  // namespace spmod2
