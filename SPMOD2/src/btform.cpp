// BTFORM: permutes the matrix to block lower triangular form. Reads the K
// merged entries stored row after row in positions 1 to K; leaves the
// off-diagonal entries compacted at the front (input row order, input column
// numbers, OFFLEN per input row) and the diagonal-block rows at the top in
// the final order (column positions, ROWLEN per row position). Work: work5
// (transversal, components, new node positions), work2 (row starts).
#include <algorithm>

#include "messages.hpp"
#include "spmod2/internal.hpp"

namespace spmod2 {

namespace {

void closingLine(int32 unit) { say(unit, "+ERROR RETURN FROM BTFORM BECAUSE"); }

// Moves the entries from low to DIAGSTART-1 whose column is not 0 down to
// the next free place from low; DIAGSTART ends after the last one moved.
void packFront(Span1<int32> COLNUM, Span1<float> A, int32 low, int32& DIAGSTART) {
  int32 dst = low;
  for (int32 pos = low; pos < DIAGSTART; ++pos) {
    if (COLNUM(pos) == 0) continue;
    A(dst) = A(pos);
    COLNUM(dst) = COLNUM(pos);
    ++dst;
  }
  DIAGSTART = dst;
}

}  // namespace

void BTFORM(int32 N, Span1<int32> COLNUM, Span1<float> A, int32 LICN, Span1<int32> ROWLEN,
            int32& DIAGSTART, int32& DIAGEND, Span1<int32> ROWPERM, Span1<int32> COLPERM,
            Span1<int32> OFFLEN, Span2<int32> work5, Span2<int32> work2) {
  LUState& lu = LUSTATE();
  const Span1<int32> rowStart = work2.col(1);
  const Span1<int32> nodeStart = work2.col(2);
  const Span1<int32> newPos = work5.col(2);
  const Span1<int32> blockStart = work5.col(4);

  // row starts; every entry still counts as off-diagonal
  rowStart(1) = 1;
  for (int32 r = 2; r <= N; ++r) rowStart(r) = rowStart(r - 1) + ROWLEN(r - 1);
  for (int32 r = 1; r <= N; ++r) OFFLEN(r) = ROWLEN(r);
  DIAGSTART = rowStart(N) + ROWLEN(N);

  // maximum transversal
  TRANSV(N, COLNUM, LICN, rowStart, ROWLEN, ROWPERM, lu.STRUCTRANK, columns(work5, 1, 4));
  if (lu.STRUCTRANK != N && lu.ABORTFLAG) {
    say(lu.BLOCKUNIT, MsgLine()
                          .blanks(33)
                          .text(" MATRIX IS STRUCTURALLY SINGULAR, RANK = ")
                          .num(lu.STRUCTRANK, 6));
    DIAGSTART = -1;
    closingLine(lu.BLOCKUNIT);
    return;
  }

  // strong components of the row-permuted pattern
  for (int32 j = 1; j <= N; ++j) {
    nodeStart(j) = rowStart(ROWPERM(j));
    ROWLEN(j) = OFFLEN(ROWPERM(j));
  }
  STRCMP(N, COLNUM, LICN, nodeStart, ROWLEN, COLPERM, blockStart, lu.NUMBLOCKS,
         columns(work5, 1, 3));

  // one block: input order, all entries to the top
  if (lu.NUMBLOCKS == 1) {
    for (int32 r = 1; r <= N; ++r) {
      ROWLEN(r) = OFFLEN(r);
      ROWPERM(r) = r;
      COLPERM(r) = r;
    }
    OFFLEN(1) = -1;
    const int32 K = DIAGSTART - 1;
    DIAGSTART = 1;
    DIAGEND = LICN - K + 1;
    lu.MAXBLOCK = N;
    if (K != LICN) {
      for (int32 m = 1; m <= K; ++m) {
        A(LICN - m + 1) = A(K - m + 1);
        COLNUM(LICN - m + 1) = COLNUM(K - m + 1);
      }
    }
    return;
  }

  // composite row permutation
  const Span1<int32> tmp = work5.col(1);
  for (int32 i = 1; i <= N; ++i) tmp(i) = ROWPERM(COLPERM(i));
  for (int32 i = 1; i <= N; ++i) ROWPERM(i) = tmp(i);

  // split every row, blocks from the last to the first
  int32 low = LICN + 1;   // lowest position vacated so far
  int32 high = LICN + 1;  // lowest position of the top part
  lu.MAXBLOCK = 0;
  for (int32 b = lu.NUMBLOCKS; b >= 1; --b) {
    const int32 f = blockStart(b);
    const int32 l = b == lu.NUMBLOCKS ? N : blockStart(b + 1) - 1;
    lu.MAXBLOCK = std::max(lu.MAXBLOCK, l - f + 1);
    for (int32 i = l; i >= f; --i) {
      const int32 r = ROWPERM(i);
      // make room by closing up the vacated places of the front part
      if (high - DIAGSTART < OFFLEN(r)) {
        bool room = DIAGSTART - 1 >= low;
        if (room) {
          packFront(COLNUM, A, low, DIAGSTART);
          room = high - DIAGSTART >= OFFLEN(r);
        }
        if (!room) {
          say(lu.BLOCKUNIT,
              MsgLine().blanks(33).text(" LICN NOT BIG ENOUGH INCREASE BY ").num(N, 6));
          DIAGSTART = -2;
          closingLine(lu.BLOCKUNIT);
          return;
        }
        low = LICN + 1;
        for (int32 rr = 2; rr <= N; ++rr) rowStart(rr) = rowStart(rr - 1) + OFFLEN(rr - 1);
      }
      // the entries of this block go to the top, in their order
      int32 moved = 0;
      for (int32 pos = rowStart(r) + OFFLEN(r) - 1; pos >= rowStart(r); --pos) {
        const int32 p = newPos(COLNUM(pos));
        if (p < f) continue;
        high -= 1;
        A(high) = A(pos);
        COLNUM(high) = p;
        low = std::min(low, pos);
        COLNUM(pos) = 0;
        moved += 1;
      }
      OFFLEN(r) -= moved;
      ROWLEN(i) = moved;
    }
    ROWPERM(l) = -ROWPERM(l);
  }

  // the last block's end is not marked; close up the front part once more
  ROWPERM(N) = -ROWPERM(N);
  DIAGEND = high;
  if (low <= LICN) packFront(COLNUM, A, low, DIAGSTART);
}

}  // namespace spmod2
