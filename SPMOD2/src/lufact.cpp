// LUFACT: analyses and factorises a sparse matrix given as (value, row,
// column) entries: checks, row sort, merging of duplicates, block triangular
// form, factorisation of the diagonal blocks, off-diagonal permutation and
// growth estimate. Leaves the LU factors in A/COLNUM, KEEPLU and W, the
// status in IFLAG and the statistics in LUSTATE; IRN and LUWORK are work.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "messages.hpp"
#include "spmod2/internal.hpp"

namespace spmod2 {

namespace {

// The 36 blanks are as long as the text closingLine writes next. Its leading plus is the Fortran
// carriage control for overprinting, which lets the two lines read as one message.
void reason(int32 unit, std::string_view text, int32 value) {
  say(unit, MsgLine().blanks(36).text(text).num(value, 10));
}

void closingLine(int32 unit) { say(unit, "+ERROR RETURN FROM LUFACT   BECAUSE "); }

void checkViews(int32 N, Span1<float> A, int32 LICN, Span1<int32> IRN, int32 LIRN,
                Span1<int32> COLNUM, Span1<int32> KEEPLU, Span1<int32> LUWORK, Span1<float> W) {
  if (A.size() < LICN || COLNUM.size() < LICN) plat::fatal("LUFACT: A or COLNUM shorter than LICN");
  if (IRN.size() < LIRN) plat::fatal("LUFACT: IRN shorter than LIRN");
  // The product is formed in 64 bits because 5 * N no longer fits an int32 for very large N.
  if (KEEPLU.size() < std::int64_t{5} * N) plat::fatal("LUFACT: KEEPLU shorter than 5N");
  if (LUWORK.size() < std::int64_t{8} * N) plat::fatal("LUFACT: LUWORK shorter than 8N");
  if (W.size() < N) plat::fatal("LUFACT: W shorter than N");
}

}  // namespace

void LUFACT(int32 N, int32 NZ, Span1<float> A, int32 LICN, Span1<int32> IRN, int32 LIRN,
            Span1<int32> COLNUM, float U, Span1<int32> KEEPLU, Span1<int32> LUWORK,
            Span1<float> W, int32& IFLAG) {
  checkViews(N, A, LICN, IRN, LIRN, COLNUM, KEEPLU, LUWORK, W);
  LUState& lu = LUSTATE();
  BLState& bl = BLSTATE();

  // working copies
  IFLAG = status::OK;
  lu.ABORTFLAG = lu.ABORTSTRUCT;
  bl.ABORTSTRUCT = lu.ABORTSTRUCT;
  bl.ABORTNUMER = lu.ABORTNUMER;
  lu.BLOCKUNIT = lu.ERRUNIT;
  bl.ERRUNIT = lu.ERRUNIT;
  bl.DROPTOL = lu.DROPTOL;
  bl.TRACKBIG = lu.TRACKBIG;
  bl.NSEARCH = lu.NSEARCH;
  float u = U;

  // argument checks
  const int32 unit = lu.ERRUNIT;
  if (N <= 0) {
    IFLAG = status::N_OUT_OF_RANGE;
    reason(unit, "N OUT OF RANGE = ", N);
  } else if (NZ <= 0) {
    IFLAG = status::NZ_NON_POSITIVE;
    reason(unit, "NZ NON POSITIVE = ", NZ);
  } else if (NZ > LICN) {
    IFLAG = status::NZ_ABOVE_LICN;
    reason(unit, "LICN TOO SMALL = ", LICN);
  } else if (NZ > LIRN) {
    IFLAG = status::NZ_ABOVE_LIRN;
    reason(unit, "LIRN TOO SMALL = ", LIRN);
  }
  if (IFLAG < status::OK) {
    closingLine(unit);
    return;
  }
  // positions run to LICN + 1 and LIRN + 1
  if (LICN == INT32_MAX || LIRN == INT32_MAX) plat::fatal("LUFACT: LICN or LIRN too large");
  A = A.first(LICN);
  COLNUM = COLNUM.first(LICN);
  IRN = IRN.first(LIRN);
  const Span2<int32> keep(KEEPLU.data(), N, 5);
  const Span2<int32> work(LUWORK.data(), N, 8);
  const Span1<int32> ROWLEN = keep.col(1);
  const Span1<int32> ROWPERM = keep.col(2);
  const Span1<int32> COLPERM = keep.col(3);
  const Span1<int32> LROWLEN = keep.col(4);
  const Span1<int32> OFFLEN = keep.col(5);
  const Span1<int32> rowStart = work.col(1);

  // indices out of range
  for (int32 k = 1; k <= NZ; ++k) {
    const int32 row = IRN(k);
    const int32 col = COLNUM(k);
    if (row >= 1 && row <= N && col >= 1 && col <= N) continue;
    if (IFLAG == status::OK) say(unit, " ERROR RETURN FROM LUFACT BECAUSE INDICES FOUND OUT OF RANGE");
    say(unit, MsgLine()
                  .text(" ")
                  .num(k, 6)
                  .text("TH ELEMENT WITH VALUE ")
                  .real(A(k))
                  .text(" IS OUT OF RANGE WITH INDICES ")
                  .num(row, 8)
                  .text(" ,")
                  .num(col, 8));
    IFLAG = status::INDICES_OUT_OF_RANGE;
  }
  if (IFLAG < status::OK) return;

  // row sort
  ROWSRT(N, NZ, A, COLNUM, rowStart, IRN, 0);

  // merge duplicates; ROWPERM(j) is the last row column j was seen in and
  // COLPERM(j) the offset of its kept entry in that row
  for (int32 i = 1; i <= N; ++i) {
    ROWPERM(i) = 0;
    ROWLEN(i) = 0;
  }
  lu.ORIGMAX = 0.0f;
  int32 dups = 0;
  for (int32 i = 1; i <= N; ++i) {
    const int32 oldStart = rowStart(i);
    const int32 oldEnd = i < N ? rowStart(i + 1) - 1 : NZ;
    if (oldEnd < oldStart) continue;
    const int32 newStart = oldStart - dups;
    int32 len = oldEnd - oldStart + 1;
    for (int32 k = oldStart; k <= oldEnd; ++k) {
      const int32 j = COLNUM(k);
      lu.ORIGMAX = std::max(lu.ORIGMAX, std::fabs(A(k)));
      if (ROWPERM(j) != i) {
        ROWPERM(j) = i;
        COLPERM(j) = k - dups - newStart;
        if (dups > 0) {
          A(k - dups) = A(k);
          COLNUM(k - dups) = j;
        }
        continue;
      }
      dups += 1;
      len -= 1;
      say(lu.WARNUNIT, MsgLine()
                           .text(" DUPLICATE ELEMENT IN POSITION ")
                           .num(i, 8)
                           .text(" ,")
                           .num(j, 8)
                           .text(" WITH VALUE ")
                           .real(A(k)));
      float& kept = A(newStart + COLPERM(j));
      kept += A(k);
      lu.ORIGMAX = std::max(lu.ORIGMAX, std::fabs(kept));
    }
    ROWLEN(i) = len;
  }
  const int32 K = NZ - dups;

  // layout for the factorisation
  if (lu.BLOCKFORM) {
    BTFORM(N, COLNUM, A, LICN, ROWLEN, lu.DIAGSTART, lu.DIAGEND, ROWPERM, COLPERM, OFFLEN,
           columns(work, 3, 5), columns(work, 1, 2));
    if (lu.DIAGSTART <= 0) {
      IFLAG = lu.DIAGSTART == -1 ? status::STRUCT_SINGULAR
                                 : status::LICN_TOO_SMALL_FOR_BLOCKS;
      say(unit, MsgLine().blanks(36).text("ERROR RETURN FROM BTFORM"));
      closingLine(unit);
      return;
    }
  } else {
    for (int32 m = 1; m <= K; ++m) {
      A(LICN - m + 1) = A(K - m + 1);
      COLNUM(LICN - m + 1) = COLNUM(K - m + 1);
    }
    lu.DIAGSTART = 1;
    lu.DIAGEND = LICN - K + 1;
    for (int32 i = 1; i <= N; ++i) {
      ROWPERM(i) = i;
      COLPERM(i) = i;
    }
    OFFLEN(1) = -1;
  }

  // factorise the diagonal blocks; with N >= NSEARCH the pivot search keeps
  // no column lists, so COLPREV and COLNEXT go unused: column 1 stands in for
  // them and only six columns of LUWORK are touched
  if (lu.TRACKBIG) bl.FACTMAX = lu.ORIGMAX;
  if (N < bl.NSEARCH) {
    BLFACT(N, COLNUM, A, LICN, ROWLEN, LROWLEN, lu.DIAGSTART, lu.DIAGEND, ROWPERM, COLPERM, IRN,
           LIRN, work.col(2), work.col(3), work.col(4), work.col(5), work.col(6), work.col(7),
           work.col(8), work.col(1), u, IFLAG);
  } else {
    BLFACT(N, COLNUM, A, LICN, ROWLEN, LROWLEN, lu.DIAGSTART, lu.DIAGEND, ROWPERM, COLPERM, IRN,
           LIRN, work.col(2), work.col(3), work.col(4), work.col(5), work.col(1), work.col(1),
           work.col(6), work.col(1), u, IFLAG);
  }

  // statistics back, whatever the status
  lu.MINLIRN = std::max(bl.MINLIRN, NZ);
  lu.MINLICN = std::max(bl.MINLICN, NZ);
  lu.IRNCP = bl.IRNCP;
  lu.ICNCP = bl.ICNCP;
  lu.RANKEST = bl.RANKEST;
  lu.DROPCOUNT = bl.DROPCOUNT;
  if (lu.TRACKBIG) lu.FACTMAX = bl.FACTMAX;
  if (IFLAG < status::OK) {
    say(unit, MsgLine().blanks(36).text("ERROR RETURN FROM BLFACT"));
    closingLine(unit);
    return;
  }

  // off-diagonal part in the final order
  if (lu.DIAGSTART > 1)
    OFFPRM(N, COLNUM, A, lu.DIAGSTART - 1, OFFLEN, ROWPERM, COLPERM, columns(work, 1, 2), IRN);

  // growth estimate
  if (lu.GROWEST) {
    GROWTH(N, COLNUM.from(lu.DIAGSTART), A.from(lu.DIAGSTART), LICN - lu.DIAGSTART + 1, ROWLEN,
           LROWLEN, W);
    W(1) += lu.ORIGMAX;
    if (N > 1) W(2) = lu.ORIGMAX;
  }
  if (dups > 0) IFLAG = status::DUPLICATES_SUMMED;
}

}  // namespace spmod2
