// One elimination step of BLFACT: the pivot row goes to the factor area, the
// pivot column is eliminated from the other rows with fill-in placed in the
// row file (in place, shifted, moved or after a compression) and listed in
// the column file, and the touched rows and columns return to the count
// lists. COLPERM marks the pivot row's columns during the step; their values
// wait in the old copy of the pivot row.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "blfact_work.hpp"
#include "rowupdate.hpp"
#include "scan.hpp"

namespace spmod2 {

namespace {

struct Step {
  BlockFactor& b;
  int32 k;      // pivot position
  int32 p;      // pivot row
  int32 q;      // pivot column
  int32 P0 = 0;  // the pivot's copy in the factor area
  int32 L = 0;   // entries after it
  int32 keys[KEYS] = {};  // their columns, when at most KEYS

  void bigger(float v) const {
    if (b.st.TRACKBIG) b.st.FACTMAX = std::max(b.st.FACTMAX, std::fabs(v));
  }

  bool roomForPivotRow();
  void copyPivotRow();
  void dropSmall(int32 i);
  bool roomForFill(int32 i, int32 F);
  bool addToColumn(int32 j, int32 i, int32 rowsLeft);
  bool updateRow(int32 i, float m, int32 rowsLeft);
  void relinkPivotColumn();
  void restoreMarks();
};

// Room in front of the active part for the whole pivot row.
bool Step::roomForPivotRow() {
  const int32 len = b.ROWLEN(p);
  b.raiseMinLicn(len);
  if (b.ACTSTART - b.FACTPOS >= len) return true;
  b.compressRows();
  if (b.ACTSTART - b.FACTPOS >= len) return true;
  b.giveUpFactors(0);
  b.FACTPOS = b.DIAGSTART;
  if (b.ACTSTART - b.FACTPOS >= len) return true;
  b.failRowFile(k);
  return false;
}

// The pivot row to FACTPOS on; the old slots after the pivot keep the
// displaced COLPERM values, COLPERM marks the distance from the pivot.
void Step::copyPivotRow() {
  const int32 s = b.ROWSTART(p);
  const int32 nl = b.LROWLEN(p);
  const int32 len = b.ROWLEN(p);
  for (int32 t = 0; t < len; ++t) {
    b.A(b.FACTPOS + t) = b.A(s + t);
    b.COLNUM(b.FACTPOS + t) = b.COLNUM(s + t);
    if (t <= nl) {
      b.COLNUM(s + t) = 0;
    } else {
      const int32 j = b.COLNUM(s + t);
      b.COLNUM(s + t) = b.COLPERM(j);
      b.COLPERM(j) = -(t - nl);
    }
  }
  P0 = b.FACTPOS + nl;
  L = len - nl - 1;
  for (int32 t = 0; t < L && t < KEYS; ++t) keys[t] = b.COLNUM(P0 + 1 + t);
  b.FACTPOS += len;
  b.ACTROWNZ -= nl + 1;
  b.ROWSTART(p) = L > 0 ? s + nl + 1 : 0;
}

// Removes the active entries of row i below DROPTOL, closing up the row.
// A column outside the pivot row moves to the list of its new count.
void Step::dropSmall(int32 i) {
  const int32 e = b.rowEnd(i);
  int32 dst = b.activeStart(i);
  int32 removed = 0;
  for (int32 pos = b.activeStart(i); pos <= e; ++pos) {
    if (!(std::fabs(b.A(pos)) < b.st.DROPTOL)) {
      b.A(dst) = b.A(pos);
      b.COLNUM(dst) = b.COLNUM(pos);
      ++dst;
      continue;
    }
    const int32 j = b.COLNUM(pos);
    const bool outside = b.COLPERM(j) > 0;
    if (outside && b.linked) b.removeCol(j);
    b.leaveColumn(j, i);
    if (outside) {
      if (b.COLLEN(j) == 0) {
        b.COLSTART(j) = 0;
      } else if (b.linked) {
        b.insertCol(j, b.COLLEN(j));
        b.MINCOUNT = std::min(b.MINCOUNT, b.COLLEN(j));
      }
    }
    removed += 1;
  }
  for (int32 pos = dst; pos <= e; ++pos) b.COLNUM(pos) = 0;
  b.ROWLEN(i) -= removed;
  b.ACTROWNZ -= removed;
  b.ACTCOLNZ -= removed;
  b.st.DROPCOUNT += removed;
}

// Room for F new entries right after row i: in place, by shifting the row
// down into free slots, or by moving it in front of the active part.
bool Step::roomForFill(int32 i, int32 F) {
  const int32 s = b.ROWSTART(i);
  const int32 e = b.rowEnd(i);

  // in place
  bool inPlace = int64{e} + F <= b.LICN;
  for (int32 x = e + 1; inPlace && x <= e + F; ++x) inPlace = b.COLNUM(x) == 0;
  if (inPlace) return true;

  // free slots after the row, then in front of it
  int32 g = 0;
  while (e + g + 1 <= b.LICN && b.COLNUM(e + g + 1) == 0) ++g;
  const int32 M = F - g;
  int32 start = s - M;
  for (int32 t = 1; t <= M && s - t >= b.ACTSTART; ++t) {
    if (b.COLNUM(s - t) != 0) {
      start = b.ACTSTART - b.ROWLEN(i) - F;
      break;
    }
  }

  // compress, and give up the factors if that is not enough
  if (start < b.FACTPOS) {
    b.compressRows();
    start = b.ACTSTART - b.ROWLEN(i) - F;
    if (start < b.FACTPOS) {
      b.giveUpFactors(L + 1);
      const int32 d = b.DIAGSTART;
      for (int32 t = 0; t <= L; ++t) {
        b.A(d + t) = b.A(P0 + t);
        b.COLNUM(d + t) = b.COLNUM(P0 + t);
      }
      b.COLNUM(d) = q;
      P0 = d;
      b.FACTPOS = P0 + L + 1;
      if (start < b.FACTPOS) {
        b.failRowFile(k);
        return false;
      }
    }
  }

  // move the row
  const int32 old = b.ROWSTART(i);
  b.ACTSTART = std::min(b.ACTSTART, start);
  b.ROWSTART(i) = start;
  for (int32 t = 0; t < b.ROWLEN(i); ++t) {
    b.A(start + t) = b.A(old + t);
    b.COLNUM(start + t) = b.COLNUM(old + t);
    b.COLNUM(old + t) = 0;
  }
  return true;
}

// Row i joins column j in the column file; rowsLeft rows of the pivot column
// (row i included) are still to be updated in this step.
bool Step::addToColumn(int32 j, int32 i, int32 rowsLeft) {
  const int64 need = int64{b.ACTCOLNZ} + b.COLLEN(j) + 1;
  if (need > INT32_MAX) plat::fatal("BLFACT: storage figure beyond the integer range");
  b.st.MINLIRN = std::max(b.st.MINLIRN, static_cast<int32>(need));
  const int32 after = b.COLSTART(j) + b.COLLEN(j);
  if (after <= b.LIRN && b.IRN(after) == 0) {
    b.IRN(after) = i;
  } else {
    // move the column in front of the column file
    int32 R = plat::addChecked(rowsLeft, b.COLLEN(j));
    if (R >= b.COLBASE) {
      b.compressCols();
      if (R >= b.COLBASE) {
        R = b.COLBASE - 1;
        if (R < b.COLLEN(j) + 1) {
          b.failColFile(k - b.f + 1);
          return false;
        }
      }
    }
    const int32 start = b.COLBASE - R;
    const int32 old = b.COLSTART(j);
    const int32 len = b.COLLEN(j);
    for (int32 t = 0; t < len; ++t) {
      b.IRN(start + t) = b.IRN(old + t);
      b.IRN(old + t) = 0;
    }
    const int32 oldBase = b.COLBASE;
    b.COLSTART(j) = start;
    b.COLBASE = start;
    for (int32 x = start + len; x < oldBase; ++x) b.IRN(x) = 0;
    b.IRN(start + len) = i;
  }
  b.ACTCOLNZ += 1;
  b.COLLEN(j) += 1;
  return true;
}

// Row i with multiplier m: update, drops, fill-in.
bool Step::updateRow(int32 i, float m, int32 rowsLeft) {
  // entries in the pivot row's columns
  RowUpdate r{b.A.data(),    b.COLNUM.data(), b.COLPERM.data(),
              b.COLPERM.size(), b.LICN,        P0,
              L,                L <= KEYS ? keys : nullptr,
              b.st.DROPTOL,     b.st.TRACKBIG,   b.st.FACTMAX};
  updateRowEntries(r, b.activeStart(i), b.rowEnd(i), m);
  b.st.FACTMAX = r.big;
  const int32 updated = r.updated;
  const bool small = r.small;
  if (small) dropSmall(i);

  // room for the fill-in
  const int32 reserved = L - updated;
  int32 F = reserved;
  if (F > 0) {
    b.raiseMinLicn(F + b.ROWLEN(i));
    if (!roomForFill(i, F)) return false;
  }
  b.ACTROWNZ += F;

  // fill-in from the pivot row's other entries
  int32 next = b.rowEnd(i) + 1;
  const int32 end = next + reserved;
  int32* const cols = run(b.COLNUM, P0 + 1, P0 + L);
  if (reserved == 0) {
    // every entry was met: only the signs go back
    makePositive(cols, L);
  }
  for (int32 pos = P0 + 1; reserved > 0 && pos <= P0 + L; ++pos) {
    int32& c = cols[pos - P0 - 1];
    if (c < 0) {
      c = -c;
      continue;
    }
    const int32 j = c;
    const float v = m * b.A(pos);
    if (std::fabs(v) < b.st.DROPTOL) {
      b.st.DROPCOUNT += 1;
      b.ACTROWNZ -= 1;
      b.st.MINLICN -= 1;
      F -= 1;
      continue;
    }
    bigger(v);
    b.A(next) = v;
    b.COLNUM(next) = j;
    ++next;
    if (!addToColumn(j, i, rowsLeft)) return false;
  }
  for (int32 x = next; x < end; ++x) b.COLNUM(x) = 0;  // places of dropped fill
  b.ROWLEN(i) += F;
  return true;
}

// The pivot column leaves the column file; its rows return to the lists.
void Step::relinkPivotColumn() {
  b.ACTCOLNZ -= b.COLLEN(q);
  for (int32 x = b.COLSTART(q); x < b.COLSTART(q) + b.COLLEN(q); ++x) {
    const int32 i = b.IRN(x);
    b.IRN(x) = 0;
    const int32 c = b.count(i);
    if (c == 0) {
      b.ROWPREV(i) = 0;
      continue;
    }
    const bool empty = b.COUNTHEAD(c) == 0;
    b.insertRow(i, c);
    if (empty) b.MINCOUNT = std::min(b.MINCOUNT, c);
  }
}

// COLPERM values back from the old copy; the pivot row's columns return to
// the lists.
void Step::restoreMarks() {
  b.ACTROWNZ -= L;
  const int32 saved = b.ROWSTART(p);
  for (int32 t = 1; t <= L; ++t) {
    b.COLPERM(b.COLNUM(P0 + t)) = b.COLNUM(saved + t - 1);
    b.COLNUM(saved + t - 1) = 0;
  }
  b.ROWSTART(p) = 0;
  for (int32 t = 1; t <= L; ++t) {
    const int32 j = b.COLNUM(P0 + t);
    const int32 c = b.COLLEN(j);
    if (c == 0) {
      b.COLSTART(j) = 0;
    } else if (b.linked) {
      const bool columnFirst = b.COUNTHEAD(c) < 0;
      b.insertCol(j, c);
      if (!columnFirst) b.MINCOUNT = std::min(b.MINCOUNT, c);
    } else {
      b.MINCOUNT = std::min(b.MINCOUNT, c);
    }
  }
}

}  // namespace

bool eliminate(BlockFactor& b, int32 k, Pivot piv) {
  Step step{b, k, piv.row, piv.col};
  const int32 p = piv.row;
  const int32 q = piv.col;

  // zero pivot
  const float pivot = b.A(piv.pos);
  const bool zero = pivot == 0.0f;
  if (zero) {
    b.noteNumerSingular();
    if (b.st.ABORTNUMER) {
      b.abortSingular(status::NUMER_SINGULAR);
      return false;
    }
  }

  // unlink the pivot row's columns and the pivot column's rows
  if (b.linked)
    for (int32 pos = b.activeStart(p); pos <= b.rowEnd(p); ++pos) b.removeCol(b.COLNUM(pos));
  for (int32 x = b.COLSTART(q); x < b.COLSTART(q) + b.COLLEN(q); ++x) {
    const int32 i = b.IRN(x);
    b.removeRow(i, b.count(i));
  }

  // pivot first among the active entries
  const int32 first = b.activeStart(p);
  if (piv.pos != first) {
    std::swap(b.A(piv.pos), b.A(first));
    std::swap(b.COLNUM(piv.pos), b.COLNUM(first));
  }

  // the pivot row to the factor area; it leaves the column file
  if (!step.roomForPivotRow()) return false;
  step.copyPivotRow();
  for (int32 pos = step.P0; pos <= step.P0 + step.L; ++pos) b.leaveColumn(b.COLNUM(pos), p);
  b.ACTCOLNZ -= step.L + 1;

  // eliminate the pivot column from the other rows
  const int32 h = b.COLLEN(q);
  for (int32 t = 1; t <= h; ++t) {
    const int32 i = b.IRN(b.COLSTART(q) + t - 1);
    const int32 qpos = b.findInRow(i, q);
    const float m = zero ? 0.0f : -b.A(qpos) / pivot;
    step.bigger(m);
    const int32 fa = b.activeStart(i);
    b.A(qpos) = b.A(fa);
    b.COLNUM(qpos) = b.COLNUM(fa);
    b.A(fa) = m;
    b.COLNUM(fa) = q;
    b.LROWLEN(i) += 1;
    if (step.L == 0) continue;
    if (!step.updateRow(i, m, h - t + 1)) return false;
  }

  // the pivot column leaves; markers; the pivot row's columns return
  step.relinkPivotColumn();
  b.COLSTART(q) = -k;
  if (zero) b.COLLEN(q) = ZERO_PIVOT;
  b.ROWPREV(p) = k;
  if (step.L > 0) step.restoreMarks();
  return true;
}

}  // namespace spmod2
