// BLFACT: LU factorisation of the diagonal blocks, one after the other, by
// Gaussian elimination with threshold Markowitz pivoting. Reads the block
// rows stored from DIAGEND to LICN; leaves the factors from DIAGSTART to
// DIAGEND in pivot order, the lengths and permutations by pivot position,
// IFLAG and the statistics in BLSTATE. Work: IRN (the column file), the
// count lists and the row and column starts.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "blfact_work.hpp"

namespace spmod2 {

namespace {

// 0.9999 in single precision
const float UMAX = std::bit_cast<float>(std::uint32_t{0x3F7FF972});

// A block of order 1: its entry, if any, goes to the factor area.
bool oneByOne(BlockFactor& b) {
  const int32 r = b.f;
  bool singular = false;
  b.LROWLEN(r) = 0;
  if (b.ROWLEN(r) == 0) {
    b.st.RANKEST -= 1;
    b.noteStructSingular();
    if (b.st.ABORTSTRUCT) {
      b.abortSingular(status::STRUCT_SINGULAR);
      return false;
    }
    singular = true;
  } else {
    const float a = b.A(b.ACTSTART);
    if (a == 0.0f) {
      b.st.RANKEST -= 1;
      b.ROWSTART(r) = 0;
      b.noteNumerSingular();
      if (b.st.ABORTNUMER) {
        b.abortSingular(status::NUMER_SINGULAR);
        return false;
      }
      singular = true;
    } else if (b.st.TRACKBIG) {
      b.st.FACTMAX = std::max(b.st.FACTMAX, std::fabs(a));
    }
    b.A(b.FACTPOS) = a;
    b.COLNUM(b.FACTPOS) = b.COLNUM(b.ACTSTART);
    b.ACTSTART += 1;
    b.FACTPOS += 1;
    b.ACTROWNZ -= 1;
    b.ROWSTART(r) = 0;
  }
  b.ROWPREV(r) = r;
  b.COLSTART(r) = singular ? r : -r;
  return true;
}

// Column file, count lists and counts of a block of order 2 or more.
bool setUp(BlockFactor& b) {
  const int32 f = b.f;
  const int32 l = b.l;
  b.BLOCKTOP = l == b.N ? b.LICN : b.ROWSTART(l + 1) - 1;
  for (int32 i = f; i <= l; ++i) {
    b.LROWLEN(i) = 0;
    b.COLLEN(i) = 0;
  }
  const int32 entries = b.BLOCKTOP - b.ACTSTART + 1;
  if (entries > b.LIRN) {
    b.st.MINLIRN = entries;
    b.failColFile(0);
    return false;
  }
  for (int32 pos = b.ACTSTART; pos <= b.BLOCKTOP; ++pos) b.COLLEN(b.COLNUM(pos)) += 1;

  // column segments in ascending order, column l ending at LIRN, each
  // filled from its top down by the rows in ascending order
  int32 end = b.LIRN;
  for (int32 j = l; j >= f; --j) {
    b.COLSTART(j) = end + 1;
    end -= b.COLLEN(j);
  }
  for (int32 i = f; i <= l; ++i) {
    for (int32 pos = b.ROWSTART(i); pos <= b.rowEnd(i); ++pos) {
      const int32 j = b.COLNUM(pos);
      b.COLSTART(j) -= 1;
      b.IRN(b.COLSTART(j)) = i;
    }
  }
  b.COLBASE = b.COLSTART(f);
  b.ACTCOLNZ = b.LIRN - b.COLBASE + 1;
  b.st.MINLIRN = std::max(b.st.MINLIRN, b.ACTCOLNZ);
  b.MINCOUNT = 1;
  for (int32 c = 1; c <= b.n; ++c) b.COUNTHEAD(c) = 0;

  // count lists: rows ascending, then columns ascending, in every list
  for (int32 j = l; j >= f; --j) {
    if (b.COLLEN(j) == 0) {
      b.COLSTART(j) = 0;
    } else if (b.linked) {
      b.insertCol(j, b.COLLEN(j));
    }
  }
  for (int32 i = l; i >= f; --i) {
    if (b.ROWLEN(i) == 0) {
      b.ROWSTART(i) = 0;
      b.ROWPREV(i) = 0;
    } else {
      b.insertRow(i, b.ROWLEN(i));
    }
  }
  return true;
}

// No pivot at step k: the rows and columns left get the positions k to l;
// the rows keep only their multipliers.
bool endSingularBlock(BlockFactor& b, int32 k) {
  b.noteStructSingular();
  b.st.RANKEST -= b.l - k - 1;
  if (b.st.ABORTSTRUCT) {
    b.abortSingular(status::STRUCT_SINGULAR);
    return false;
  }

  int32 pos = k;
  for (int32 i = b.f; i <= b.l && pos <= b.l; ++i) {
    if (b.ROWPREV(i) != 0) continue;
    b.ROWPREV(i) = pos++;
    const int32 nl = b.LROWLEN(i);
    if (nl == 0) continue;
    b.raiseMinLicn(nl);
    if (b.ACTSTART - b.FACTPOS < nl) {
      b.compressRows();
      if (b.ACTSTART - b.FACTPOS < nl) {
        b.giveUpFactors(0);
        b.FACTPOS = b.DIAGSTART;
      }
    }
    const int32 s = b.ROWSTART(i);
    for (int32 t = 0; t < nl; ++t) {
      const float v = b.A(s + t);
      const int32 c = b.COLNUM(s + t);
      b.COLNUM(s + t) = 0;
      b.A(b.FACTPOS + t) = v;
      b.COLNUM(b.FACTPOS + t) = c;
    }
    b.FACTPOS += nl;
    b.ROWSTART(i) = 0;
    b.ACTROWNZ -= nl;
  }

  pos = k;
  for (int32 j = b.f; j <= b.l && pos <= b.l; ++j)
    if (b.COLSTART(j) == 0) b.COLSTART(j) = pos++;
  return true;
}

// A block of order 2 or more: set-up, then one step per pivot position.
bool factorBlock(BlockFactor& b) {
  if (!setUp(b)) return false;
  for (int32 k = b.f; k <= b.l; ++k) {
    Pivot piv;
    if (!searchPivot(b, piv)) {
      if (!endSingularBlock(b, k)) return false;
      break;
    }
    if (!eliminate(b, k, piv)) return false;
  }
  // zero pivots get their marker +k now that the column file is done with
  for (int32 j = b.f; j <= b.l; ++j) {
    if (b.COLLEN(j) == ZERO_PIVOT) {
      b.COLLEN(j) = 0;
      b.COLSTART(j) = -b.COLSTART(j);
    }
  }
  if (b.l < b.N) b.ACTSTART = b.ROWSTART(b.l + 1);
  return true;
}

// Final layout: column positions in the factors, lengths and permutations
// by pivot position. COUNTHEAD and ROWNEXT serve as work.
void finish(BlockFactor& b) {
  const int32 N = b.N;
  // singular positions: the sign goes to the slot of the position
  if (b.st.RANKEST < N) {
    for (int32 j = 1; j <= N; ++j) {
      const int32 s = b.COLSTART(j);
      if (s < 0) continue;
      b.COLPERM(s) = -b.COLPERM(s);
      b.COLSTART(j) = -s;
    }
  }
  for (int32 pos = b.DIAGSTART; pos < b.FACTPOS; ++pos)
    b.COLNUM(pos) = -b.COLSTART(b.COLNUM(pos));

  // lengths by position
  const Span1<int32> t1 = b.COUNTHEAD;
  const Span1<int32> t2 = b.ROWNEXT;
  for (int32 i = 1; i <= N; ++i) {
    t1(b.ROWPREV(i)) = b.ROWLEN(i);
    t2(b.ROWPREV(i)) = b.LROWLEN(i);
  }
  for (int32 k = 1; k <= N; ++k) {
    b.ROWLEN(k) = t1(k);
    b.LROWLEN(k) = t2(k);
  }

  // permutations by position, signs kept in place
  const auto signedAs = [](int32 sign, int32 v) { return sign < 0 ? -std::abs(v) : std::abs(v); };
  for (int32 i = 1; i <= N; ++i) t1(b.ROWPREV(i)) = i;
  for (int32 k = 1; k <= N; ++k) t2(k) = signedAs(b.ROWPERM(k), b.ROWPERM(t1(k)));
  for (int32 k = 1; k <= N; ++k) b.ROWPERM(k) = t2(k);
  for (int32 j = 1; j <= N; ++j) t1(-b.COLSTART(j)) = j;
  for (int32 k = 1; k <= N; ++k) t2(k) = signedAs(b.COLPERM(k), b.COLPERM(t1(k)));
  for (int32 k = 1; k <= N; ++k) b.COLPERM(k) = t2(k);
  b.ROWPERM(N) = std::abs(b.ROWPERM(N));
  b.DIAGEND = b.FACTPOS - 1;
}

}  // namespace

void BLFACT(int32 N, Span1<int32> COLNUM, Span1<float> A, int32 LICN, Span1<int32> ROWLEN,
            Span1<int32> LROWLEN, int32& DIAGSTART, int32& DIAGEND, Span1<int32> ROWPERM,
            Span1<int32> COLPERM, Span1<int32> IRN, int32 LIRN, Span1<int32> COLLEN,
            Span1<int32> COUNTHEAD, Span1<int32> ROWPREV, Span1<int32> ROWNEXT,
            Span1<int32> COLPREV, Span1<int32> COLNEXT, Span1<int32> ROWSTART,
            Span1<int32> COLSTART, float& U, int32& IFLAG) {
  BLState& st = BLSTATE();
  BlockFactor b{N,          COLNUM.first(LICN), A.first(LICN), LICN,     ROWLEN,   LROWLEN,
                DIAGSTART,  DIAGEND,            ROWPERM,       COLPERM,  IRN.first(LIRN),
                LIRN,       COLLEN,             COUNTHEAD,     ROWPREV,  ROWNEXT,  COLPREV,
                COLNEXT,    ROWSTART,           COLSTART,      0.0f,     IFLAG,    st,
                st.NSEARCH > N};

  // start of the call
  newSearchNotes(N);
  b.SEARCHCAP = st.NSEARCH;
  st.DROPCOUNT = 0;
  st.MINLIRN = 0;
  st.MINLICN = DIAGSTART - 1;
  b.LOSTFACT = 0;
  st.RANKEST = N;
  st.IRNCP = 0;
  st.ICNCP = 0;
  IFLAG = status::OK;
  U = U >= 0.0f ? std::min(U, UMAX) : 0.0f;  // NaN too
  b.U = U;
  b.FACTPOS = DIAGSTART;
  b.ACTSTART = DIAGEND;
  b.ACTROWNZ = LICN - DIAGEND + 1;
  st.MINLICN = plat::addChecked(st.MINLICN, b.ACTROWNZ);
  ROWSTART(1) = DIAGEND;
  for (int32 i = 1; i < N; ++i) ROWSTART(i + 1) = ROWSTART(i) + ROWLEN(i);

  // the blocks in order
  for (b.f = 1; b.f <= N; b.f = b.l + 1) {
    b.block += 1;
    b.l = b.f;
    while (b.l < N && ROWPERM(b.l) >= 0) ++b.l;
    b.n = b.l - b.f + 1;
    if (!(b.n == 1 ? oneByOne(b) : factorBlock(b))) return;
  }
  finish(b);
}

}  // namespace spmod2
