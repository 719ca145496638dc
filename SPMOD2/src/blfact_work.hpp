// One call of BLFACT as its phases share it: the arguments, the running
// values of the call and of the current block, the count-list operations and
// the storage helpers. Internal to the factorisation.
#pragma once

#include <cstdint>
#include <string_view>

#include "scan.hpp"
#include "spmod2/internal.hpp"

namespace spmod2 {

using int64 = std::int64_t;

// COLLEN of a finished column whose pivot was zero, until the block ends and
// its marker becomes +k (a positive marker inside the block would pass for a
// segment start in a column-file compression).
inline constexpr int32 ZERO_PIVOT = -1;

struct Pivot {
  int32 row = 0;
  int32 col = 0;
  int32 pos = 0;
};

// Elements first..last of v as a plain pointer, the whole run checked once
// (none when last < first).
template <class T>
T* run(Span1<T> v, int32 first, int32 last) {
  if (last < first) return v.data();
  if (first < 1 || last > v.size()) plat::indexFault("array", first < 1 ? first : last, v.size());
  return v.data() + (first - 1);
}

struct BlockFactor {
  // arguments
  int32 N;
  Span1<int32> COLNUM;
  Span1<float> A;
  int32 LICN;
  Span1<int32> ROWLEN;
  Span1<int32> LROWLEN;
  int32& DIAGSTART;
  int32& DIAGEND;
  Span1<int32> ROWPERM;
  Span1<int32> COLPERM;
  Span1<int32> IRN;
  int32 LIRN;
  Span1<int32> COLLEN;
  Span1<int32> COUNTHEAD;
  Span1<int32> ROWPREV;
  Span1<int32> ROWNEXT;
  Span1<int32> COLPREV;
  Span1<int32> COLNEXT;
  Span1<int32> ROWSTART;
  Span1<int32> COLSTART;
  float U;
  int32& IFLAG;
  BLState& st;
  bool linked;  // NSEARCH > N: columns are kept in the count lists

  // running values of the call
  int32 FACTPOS = 0;
  int32 ACTSTART = 0;
  int32 BLOCKTOP = 0;
  int32 COLBASE = 0;
  int32 ACTROWNZ = 0;
  int32 ACTCOLNZ = 0;
  int32 LOSTFACT = 0;
  int32 SEARCHCAP = 0;
  int32 MINCOUNT = 1;

  // the current block: number, first and last row, order
  int32 block = 0;
  int32 f = 0;
  int32 l = 0;
  int32 n = 0;

  // active entries of row i, and where they are
  int32 count(int32 i) const { return ROWLEN(i) - LROWLEN(i); }
  int32 activeStart(int32 i) const { return ROWSTART(i) + LROWLEN(i); }
  int32 rowEnd(int32 i) const { return ROWSTART(i) + ROWLEN(i) - 1; }
  // position of column j's entry among row i's active entries
  int32 findInRow(int32 i, int32 j) const;

  // count lists
  void insertRow(int32 i, int32 c);
  void insertCol(int32 j, int32 c);
  void removeRow(int32 i, int32 c);
  void removeCol(int32 j);  // from list COLLEN(j)

  // row i leaves the segment of column j (COLLEN(j) falls by 1)
  void leaveColumn(int32 j, int32 i);
  // compressions of the row file (A, COLNUM) and of the column file (IRN)
  void compressRows();
  void compressCols();
  // MINLICN raised before placing `placing` more entries
  void raiseMinLicn(int32 placing);
  // the factor area given up to make room
  void giveUpFactors(int32 kept);

  // messages on the error unit, and the failures that end the call
  void say(std::string_view line) const;
  void stageLine(int32 stage) const;
  void failRowFile(int32 k);
  void failColFile(int32 stage);
  void abortSingular(int32 flag);
  // IFLAG after a singular block or step that the call goes on from: the
  // numerical warning outranks the structural one, FACTORS_GIVEN_UP both
  void noteStructSingular();
  void noteNumerSingular();
};

// The count-list operations and the row and column finds, inline: every
// step makes many of them.
inline int32 BlockFactor::findInRow(int32 i, int32 j) const {
  const int32 s = activeStart(i);
  const int32 k = findValue(run(COLNUM, s, rowEnd(i)), rowEnd(i) - s + 1, j);
  if (k < 0) plat::fatal("BLFACT: row and column files out of step");
  return s + k;
}

inline void BlockFactor::insertRow(int32 i, int32 c) {
  const int32 h = COUNTHEAD(c);
  COUNTHEAD(c) = i;
  if (h <= 0) {
    ROWNEXT(i) = 0;
    ROWPREV(i) = h;
  } else {
    ROWNEXT(i) = h;
    ROWPREV(i) = ROWPREV(h);
    ROWPREV(h) = i;
  }
}

inline void BlockFactor::insertCol(int32 j, int32 c) {
  COLPREV(j) = 0;
  const int32 h = COUNTHEAD(c);
  if (h == 0) {
    COUNTHEAD(c) = -j;
    COLNEXT(j) = 0;
  } else if (h < 0) {
    COUNTHEAD(c) = -j;
    COLNEXT(j) = -h;
    COLPREV(-h) = j;
  } else {
    const int32 first = -ROWPREV(h);
    ROWPREV(h) = -j;
    COLNEXT(j) = first;
    if (first != 0) COLPREV(first) = j;
  }
}

inline void BlockFactor::removeRow(int32 i, int32 c) {
  const int32 p = ROWPREV(i);
  const int32 q = ROWNEXT(i);
  if (q != 0) ROWPREV(q) = p;
  if (p > 0) {
    ROWNEXT(p) = q;
  } else {
    COUNTHEAD(c) = q != 0 ? q : p;
  }
}

inline void BlockFactor::removeCol(int32 j) {
  const int32 c = COLLEN(j);
  const int32 p = COLPREV(j);
  const int32 q = COLNEXT(j);
  if (q != 0) COLPREV(q) = p;
  if (p != 0) {
    COLNEXT(p) = q;
  } else if (COUNTHEAD(c) > 0) {
    ROWPREV(COUNTHEAD(c)) = -q;
  } else if (COUNTHEAD(c) < 0) {
    COUNTHEAD(c) = -q;
  }
}

inline void BlockFactor::noteStructSingular() {
  if (IFLAG != status::NUMER_SINGULAR_CONTINUED && IFLAG != status::FACTORS_GIVEN_UP)
    IFLAG = status::STRUCT_SINGULAR_CONTINUED;
}

inline void BlockFactor::noteNumerSingular() {
  if (IFLAG != status::FACTORS_GIVEN_UP) IFLAG = status::NUMER_SINGULAR_CONTINUED;
}

inline void BlockFactor::leaveColumn(int32 j, int32 i) {
  COLLEN(j) -= 1;
  const int32 first = COLSTART(j);
  const int32 last = first + COLLEN(j);
  const int32 k = findValue(run(IRN, first, last - 1), last - first, i);
  if (k >= 0) IRN(first + k) = IRN(last);
  IRN(last) = 0;
}

// Forgets what earlier calls' pivot searches noted; at the start of a call.
void newSearchNotes(int32 N);
// Pivot search of one step; false when both passes fail.
bool searchPivot(BlockFactor& b, Pivot& piv);
// Elimination step k with the chosen pivot; false when the call ends.
bool eliminate(BlockFactor& b, int32 k, Pivot piv);

}  // namespace spmod2
