// Pivot search of one elimination step of BLFACT: Markowitz cost with a
// relative threshold, counts in increasing order, rows then columns of each
// count, in two passes (with and without the threshold). Reads the count
// lists and both files; writes the chosen pivot, MINCOUNT, SEARCHCAP and
// RANKEST after a failed pass.
#include <cmath>

#include "blfact_work.hpp"

namespace spmod2 {

namespace {

struct Search {
  BlockFactor& b;
  bool threshold;  // pass 1
  Pivot& best;
  float bestRatio = 0.0f;
  int32 examined = 0;

  int64 sq(int32 c) const { return int64{c - 1} * (c - 1); }

  float rowMax(int32 i) const {
    float m = 0.0f;
    for (int32 pos = b.activeStart(i); pos <= b.rowEnd(i); ++pos) {
      const float v = std::fabs(b.A(pos));
      if (v > m) m = v;  // NaN entries are passed over, as by fmax
    }
    return m;
  }

  void accept(int32 i, int32 j, int32 pos, int64 cost) {
    b.BESTCOST = cost;
    best = {i, j, pos};
  }

  // The rows of count c from row i on; true when the search stops.
  bool scanRows(int32 i, int32 c) {
    const int64 bound = sq(c);
    const int64 N1 = int64{b.N} + 1;
    for (;; i = b.ROWNEXT(i)) {
      if (b.BESTCOST <= bound) return true;
      if (examined >= b.SEARCHCAP && best.row != 0) return true;
      if (i == 0) return false;
      const float max = rowMax(i);
      const float thr = b.U * max;
      examined += 1;
      for (int32 pos = b.activeStart(i); pos <= b.rowEnd(i); ++pos) {
        const float a = std::fabs(b.A(pos));
        // a zero never passes, even where U x max is NaN (0 x inf)
        if (threshold && (a <= thr || a == 0.0f)) continue;
        const int32 j = b.COLNUM(pos);
        const int64 cost = int64{c - 1} * (b.COLLEN(j) - 1);
        if (cost > b.BESTCOST) continue;
        const float ratio = max == 0.0f ? 0.0f : a / max;
        if (cost == b.BESTCOST && !(b.st.NSEARCH <= N1 && ratio > bestRatio)) continue;
        accept(i, j, pos, cost);
        if (b.SEARCHCAP > N1 && b.BESTCOST <= bound) return true;
        bestRatio = ratio;
      }
    }
  }

  // The columns of count c from column j on; true when the search stops.
  bool scanCols(int32 j, int32 c) {
    const int64 bound = int64{c} * (c - 1);
    for (; j != 0; j = b.COLNEXT(j)) {
      for (int32 t = 0; t < c; ++t) {
        const int32 i = b.IRN(b.COLSTART(j) + t);
        const int64 cost = int64{c - 1} * (b.count(i) - 1);
        if (cost >= b.BESTCOST) continue;
        const float max = rowMax(i);
        const int32 pos = b.findInRow(i, j);
        const float a = std::fabs(b.A(pos));
        if (threshold && (a <= b.U * max || a == 0.0f)) continue;
        accept(i, j, pos, cost);
        if (max != 0.0f) bestRatio = a / max;
        if (b.BESTCOST <= bound) return true;
      }
    }
    return false;
  }

  // One pass over the counts from c0; true when it stops with a pivot.
  bool pass(int32 c0) {
    bool met = false;  // a non-empty list has been met
    for (int32 c = c0; c <= b.n; ++c) {
      if (b.BESTCOST <= sq(c)) return true;
      const int32 h = b.COUNTHEAD(c);
      if (h == 0) {
        if (threshold && !met) b.MINCOUNT = c + 1;
        continue;
      }
      met = true;
      int32 firstCol = -h;
      if (h > 0) {
        if (scanRows(h, c)) return true;
        firstCol = -b.ROWPREV(h);
      }
      if (b.BESTCOST <= int64{c} * (c - 1)) return true;
      if (b.SEARCHCAP <= b.N) continue;
      if (scanCols(firstCol, c)) return true;
    }
    return false;
  }
};

}  // namespace

bool searchPivot(BlockFactor& b, Pivot& piv) {
  const int32 c0 = b.MINCOUNT;
  b.BESTCOST = int64{b.n} * b.n;
  piv = {};
  for (const bool threshold : {true, false}) {
    Search s{b, threshold, piv};
    if (s.pass(c0)) return true;
    // a failed pass
    b.SEARCHCAP = b.n;
    b.st.RANKEST -= 1;
  }
  return false;
}

}  // namespace spmod2
