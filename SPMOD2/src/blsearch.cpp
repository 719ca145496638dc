// Pivot search of one elimination step of BLFACT: Markowitz cost with a
// relative threshold, counts in increasing order, rows then columns of each
// count, in two passes (with and without the threshold). Reads the count
// lists and both files; writes the chosen pivot, MINCOUNT, SEARCHCAP and
// RANKEST after a failed pass. What it learns of a row is noted and used
// again while the row is unchanged.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "blfact_work.hpp"
#include "scan.hpp"

namespace spmod2 {

namespace {

// What the search found in a row: its largest active magnitude and the
// places (from the row's first active entry) of the entries that pass the
// threshold of pass 1, when there are at most PASSING of them; and, for a
// row and a column, the place of their entry and whether it passes. A row's
// active part changes only in a step that gives it a multiplier, so a note
// stays true while the row's LROWLEN is the one it was taken at. The row
// notes of a call are cleared at its start; pair notes carry the call's
// stamp.
constexpr int32 PASSING = 30;
constexpr std::uint32_t ROW_SLOTS = 16384;
constexpr std::uint32_t PAIR_SLOTS = 65536;

// The notes are plain data, zero in static storage until first used, so
// that no page of them is touched before a search needs it.
struct RowNote {
  int32 row;  // 0: none
  int32 version;
  float max;
  int32 passing;  // -1: more than PASSING
};

struct PairNote {
  std::uint32_t stamp;  // 0: none
  int32 row;
  int32 col;
  int32 version;
  int32 place;
  bool passes;
};

struct Notes {
  std::uint32_t stamp;
  RowNote rows[ROW_SLOTS];
  int32 places[ROW_SLOTS][PASSING];
  int32 columns[ROW_SLOTS][PASSING];  // the columns of those places
  PairNote pairs[PAIR_SLOTS];
};

Notes& notes() {
  static Notes all;
  return all;
}

// An entry of magnitude a against the threshold of pass 1.
bool fails(float a, float thr) { return a <= thr || a == 0.0f; }

struct Search {
  BlockFactor& b;
  bool threshold;  // pass 1
  Pivot& best;
  int64& bestCost;
  float bestRatio = 0.0f;
  int32 examined = 0;
  // the files and lists, held here while the search reads them
  const Span1<float> A = b.A;
  const Span1<int32> COLNUM = b.COLNUM;
  const Span1<int32> IRN = b.IRN;
  const Span1<int32> ROWLEN = b.ROWLEN;
  const Span1<int32> LROWLEN = b.LROWLEN;
  const Span1<int32> ROWSTART = b.ROWSTART;
  const Span1<int32> ROWNEXT = b.ROWNEXT;
  const Span1<int32> COLLEN = b.COLLEN;
  const Span1<int32> COLSTART = b.COLSTART;
  const Span1<int32> COLNEXT = b.COLNEXT;
  const float U = b.U;
  const int64 N1 = int64{b.N} + 1;
  const bool byRatio = b.st.NSEARCH <= N1;  // ties go to the larger ratio
  const int32 SEARCHCAP = b.SEARCHCAP;
  Notes& all = notes();

  // the row arrays share their length N: one check of a row number serves all
  const int32* const rowLen = ROWLEN.data();
  const int32* const lRowLen = LROWLEN.data();
  const int32* const rowStart = ROWSTART.data();
  const std::uint32_t rowCount = static_cast<std::uint32_t>(
      std::min({ROWLEN.size(), LROWLEN.size(), ROWSTART.size()}));

  static int64 sq(int32 c) { return int64{c - 1} * (c - 1); }

  std::uint32_t row(int32 i) const {
    const auto r = static_cast<std::uint32_t>(i - 1);
    if (r >= rowCount) plat::indexFault("array", i, rowCount);
    return r;
  }
  int32 activeStart(int32 i) const {
    const std::uint32_t r = row(i);
    return rowStart[r] + lRowLen[r];
  }
  int32 rowEnd(int32 i) const {
    const std::uint32_t r = row(i);
    return rowStart[r] + rowLen[r] - 1;
  }
  int32 count(int32 i) const {
    const std::uint32_t r = row(i);
    return rowLen[r] - lRowLen[r];
  }

  // The note of row i (r: its checked place), taken now unless the row is
  // unchanged since.
  const RowNote& note(int32 i) const { return note(i, row(i)); }
  const RowNote& note(int32 i, std::uint32_t r) const {
    const std::uint32_t slot = static_cast<std::uint32_t>(i) % ROW_SLOTS;
    RowNote& n = all.rows[slot];
    const int32 version = lRowLen[r];
    if (n.row == i && n.version == version) return n;
    const int32 s = activeStart(i), e = rowEnd(i);
    const float* const x = run(A, s, e);
    n.row = i;
    n.version = version;
    n.max = largestMagnitude(x, e - s + 1);  // NaN entries passed over
    n.passing = placesAbove(x, e - s + 1, U * n.max, all.places[slot], PASSING);
    for (int32 t = 0; t < n.passing; ++t) all.columns[slot][t] = COLNUM(s + all.places[slot][t]);
    return n;
  }
  const int32* places(int32 i) const { return all.places[static_cast<std::uint32_t>(i) % ROW_SLOTS]; }

  // The note of row i and column j (max: the row's largest magnitude).
  const PairNote& pair(int32 i, int32 j, float max) const {
    const std::uint32_t h =
        static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ static_cast<std::uint32_t>(j) * 0x85EBCA77u;
    PairNote& p = all.pairs[(h >> 13) % PAIR_SLOTS];
    if (p.stamp == all.stamp && p.row == i && p.col == j && p.version == LROWLEN(i)) return p;
    const int32 pos = b.findInRow(i, j);
    p = {all.stamp, i, j, LROWLEN(i), pos - activeStart(i), !fails(std::fabs(A(pos)), U * max)};
    return p;
  }

  void accept(int32 i, int32 j, int32 pos, int64 cost) {
    bestCost = cost;
    best = {i, j, pos};
  }

  // Entry pos of row i (count c, threshold thr) as a candidate of the row
  // scan; true when the search stops.
  bool rowCandidate(int32 i, int32 c, int32 pos, float max, float thr) {
    const float a = std::fabs(A(pos));
    if (threshold && fails(a, thr)) return false;
    const int32 j = COLNUM(pos);
    const int64 cost = int64{c - 1} * (COLLEN(j) - 1);
    if (cost > bestCost) return false;
    const float ratio = max == 0.0f ? 0.0f : a / max;
    if (cost == bestCost && !(byRatio && ratio > bestRatio)) return false;
    accept(i, j, pos, cost);
    if (SEARCHCAP > N1 && bestCost <= sq(c)) return true;
    bestRatio = ratio;
    return false;
  }

  // The rows of count c from row i on; true when the search stops.
  bool scanRows(int32 i, int32 c) {
    const int64 bound = sq(c);
    for (;; i = ROWNEXT(i)) {
      if (bestCost <= bound) return true;
      if (examined >= SEARCHCAP && best.row != 0) return true;
      if (i == 0) return false;
      const std::uint32_t r = row(i);
      const RowNote& n = note(i, r);
      const float max = n.max;
      const float thr = U * max;
      examined += 1;
      if (threshold && n.passing >= 0 && !byRatio) {
        // only the entries that pass can be taken, in storage order, and only
        // at a lower cost: their noted columns are all that is needed
        const int32 s = rowStart[r] + lRowLen[r];
        const std::uint32_t slot = static_cast<std::uint32_t>(i) % ROW_SLOTS;
        const int32* const at = all.places[slot];
        const int32* const cols = all.columns[slot];
        for (int32 t = 0; t < n.passing; ++t) {
          const int64 cost = int64{c - 1} * (COLLEN(cols[t]) - 1);
          if (cost >= bestCost) continue;
          accept(i, cols[t], s + at[t], cost);
          if (SEARCHCAP > N1 && bestCost <= bound) return true;
        }
      } else if (threshold && n.passing >= 0) {
        // only the entries that pass can be taken, in storage order
        const int32 s = activeStart(i);
        const int32* const at = places(i);
        for (int32 t = 0; t < n.passing; ++t)
          if (rowCandidate(i, c, s + at[t], max, thr)) return true;
      } else {
        for (int32 pos = activeStart(i); pos <= rowEnd(i); ++pos)
          if (rowCandidate(i, c, pos, max, thr)) return true;
      }
    }
  }

  // The columns of count c from column j on; true when the search stops.
  bool scanCols(int32 j, int32 c) {
    const int64 bound = int64{c} * (c - 1);
    for (; j != 0; j = COLNEXT(j)) {
      const int32* const rows = run(IRN, COLSTART(j), COLSTART(j) + c - 1);
      for (int32 t = 0; t < c; ++t) {
        const int32 i = rows[t];
        const std::uint32_t r = row(i);
        const int64 cost = int64{c - 1} * (rowLen[r] - lRowLen[r] - 1);
        if (cost >= bestCost) continue;
        const RowNote& n = note(i, r);
        const float max = n.max;
        int32 pos = 0;
        if (threshold && n.passing >= 0) {
          // the entry of column j passes only if it is among those noted
          const std::uint32_t slot = static_cast<std::uint32_t>(i) % ROW_SLOTS;
          const int32* const cols = all.columns[slot];
          int32 x = -1;
          if (n.passing <= 8) {
            for (int32 y = n.passing - 1; y >= 0; --y) x = cols[y] == j ? y : x;
          } else {
            x = findValue(cols, n.passing, j);
          }
          if (x < 0) continue;
          pos = rowStart[r] + lRowLen[r] + all.places[slot][x];
        } else if (threshold) {
          const PairNote& p = pair(i, j, max);
          if (!p.passes) continue;
          pos = activeStart(i) + p.place;
        } else {
          pos = b.findInRow(i, j);
        }
        const float a = std::fabs(A(pos));
        if (threshold && fails(a, U * max)) continue;
        accept(i, j, pos, cost);
        if (byRatio && max != 0.0f) bestRatio = a / max;  // read only by ratio
        if (bestCost <= bound) return true;
      }
    }
    return false;
  }

  // One pass over the counts from c0; true when it stops with a pivot.
  bool pass(int32 c0) {
    bool met = false;  // a non-empty list has been met
    for (int32 c = c0; c <= b.n; ++c) {
      if (bestCost <= sq(c)) return true;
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
      if (bestCost <= int64{c} * (c - 1)) return true;
      if (SEARCHCAP <= b.N) continue;
      if (scanCols(firstCol, c)) return true;
    }
    return false;
  }
};

}  // namespace

bool searchPivot(BlockFactor& b, Pivot& piv) {
  const int32 c0 = b.MINCOUNT;
  int64 bestCost = int64{b.n} * b.n;
  piv = {};
  for (const bool threshold : {true, false}) {
    Search s{b, threshold, piv, bestCost};
    if (s.pass(c0)) return true;
    // a failed pass
    b.SEARCHCAP = b.n;
    b.st.RANKEST -= 1;
  }
  return false;
}

void newSearchNotes(int32 N) {
  Notes& all = notes();
  const std::uint32_t used = N < 0 ? 0 : std::min(static_cast<std::uint32_t>(N) + 1, ROW_SLOTS);
  for (std::uint32_t s = 0; s < used; ++s) all.rows[s].row = 0;
  all.stamp += 1;
  if (all.stamp == 0) {
    // the stamps have come round: forget every pair note
    for (PairNote& p : all.pairs) p = PairNote{};
    all.stamp = 1;
  }
}

}  // namespace spmod2
