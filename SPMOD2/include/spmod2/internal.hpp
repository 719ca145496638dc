// The solver's own routines behind LUFACT and LUSOLV, and the working copies
// that the factorisation keeps of the solver state. Other folders call only
// spmod2.hpp; these are declared here so that tests can reach them.
#pragma once

#include <cstdint>

#include "platform/array1.hpp"
#include "spmod2/spmod2.hpp"

namespace spmod2 {

using plat::Span2;

// The factorisation's working copies of the solver state: its settings,
// filled by LUFACT before BLFACT runs, its statistics, reset by BLFACT and
// copied back by LUFACT, and the residual of the last solve.
struct BLState {
  int32 ERRUNIT = 6;        // error unit of the factorisation
  bool ABORTSTRUCT = true;  // stop on structural singularity
  bool ABORTNUMER = true;   // stop on numerical singularity
  float DROPTOL = 0.0f;
  int32 NSEARCH = 32768;
  bool TRACKBIG = true;
  float FACTMAX = 0.0f;     // biggest entry met, kept only while TRACKBIG
  int32 IRNCP = 0;          // compressions of the column file (IRN)
  int32 ICNCP = 0;          // compressions of the row file (A, COLNUM)
  int32 RANKEST = 0;
  int32 MINLIRN = 0;
  int32 MINLICN = 0;
  int32 DROPCOUNT = 0;
  float RESID = 0.0f;       // residual of the singular rows in the last solve
};

BLState& BLSTATE();

// Columns first .. first+count-1 of a two-dimensional work array.
Span2<int32> columns(Span2<int32> w, int32 first, int32 count);

// Counting sort of entries by key, in place, by cycles.
// in:     nkeys, nent, offset (every keys(k)+offset lies in 1..nkeys)
// in/out: values(nent), carried(nent): regrouped by ascending key
// out:    starts(nkeys): first position of each group; keys(nent): all -offset
void ROWSRT(int32 nkeys, int32 nent, Span1<float> values, Span1<int32> carried,
            Span1<int32> starts, Span1<int32> keys, int32 offset);

// Moves entries stored row after row in input row order into row position
// order and renumbers their columns to the column positions, by cycles.
// in:     n rows, m entries, rowOrder(n), colOrder(n) (absolute values used)
// in/out: cols(m), values(m), rowlen(n) (by input row in, by position out)
// work:   work(n, 2), work2(m)
void OFFPRM(int32 n, Span1<int32> cols, Span1<float> values, int32 m, Span1<int32> rowlen,
            Span1<const int32> rowOrder, Span1<const int32> colOrder, Span2<int32> work,
            Span1<int32> work2);

// Packs the used slots (index not 0) of one storage file toward its end.
// in/out: values (moved only when withValues), index, starts(n) of the
//         segments, first (first active position; out: lowest packed slot)
// in:     n, last position, withValues (row file) or not (column file)
// Raises BLSTATE().ICNCP (row file) or BLSTATE().IRNCP (column file).
void BLCMPR(Span1<float> values, Span1<int32> index, Span1<int32> starts, int32 n, int32& first,
            int32 last, bool withValues);

// Maximum transversal; match(c) is the row given to column c.
// in:  N, COLNUM(LICN), LICN, starts(N), lens(N) of the rows
// out: match(N), rank
// work: work(N, 4) (path, cheap, stamp, scan)
void TRANSV(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> match, int32& rank, Span2<int32> work);
void TRANSW(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> match, int32& rank, Span1<int32> path,
            Span1<int32> cheap, Span1<int32> stamp, Span1<int32> scan);

// Strongly connected components of the graph whose node v has the edges
// COLNUM(starts(v)) .. in storage order; order(k) is the node at position k,
// block b runs from blockStarts(b) to blockStarts(b+1)-1 (the last to N).
// in:  N, COLNUM(LICN), LICN, starts(N), lens(N)
// out: order(N), blockStarts(N), count
// work: work(N, 3) (low, number, path); number holds the inverse of order
void STRCMP(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> order, Span1<int32> blockStarts, int32& count,
            Span2<int32> work);
void STRCMW(int32 N, Span1<const int32> COLNUM, int32 LICN, Span1<const int32> starts,
            Span1<const int32> lens, Span1<int32> order, Span1<int32> blockStarts, int32& count,
            Span1<int32> low, Span1<int32> number, Span1<int32> path);

// Block lower triangular form: off-diagonal entries at the front, the
// diagonal blocks at the top of A/COLNUM in the final order.
// in/out: COLNUM, A (LICN), ROWLEN (by input row in, by position out)
// out:    DIAGSTART, DIAGEND (DIAGSTART -1 or -2 on failure), ROWPERM,
//         COLPERM, OFFLEN (N)
// work:   work5(N, 5), work2(N, 2)
// Reads ABORTFLAG, BLOCKUNIT; writes STRUCTRANK, NUMBLOCKS, MAXBLOCK.
void BTFORM(int32 N, Span1<int32> COLNUM, Span1<float> A, int32 LICN, Span1<int32> ROWLEN,
            int32& DIAGSTART, int32& DIAGEND, Span1<int32> ROWPERM, Span1<int32> COLPERM,
            Span1<int32> OFFLEN, Span2<int32> work5, Span2<int32> work2);

// LU factorisation of the diagonal blocks with threshold Markowitz pivoting.
// in:     N, LICN, LIRN, DIAGSTART
// in/out: COLNUM, A (LICN): block rows from DIAGEND on; out the factors
//         ROWLEN, ROWPERM, COLPERM (N): by row in, by pivot position out
//         DIAGEND: first entry in; last factor entry out (ACTSTART on failure)
//         U: limited to 0 .. 0.9999
// out:    LROWLEN (N), IFLAG
// work:   IRN (LIRN), COLLEN, COUNTHEAD, ROWPREV, ROWNEXT, COLPREV, COLNEXT,
//         ROWSTART, COLSTART (N each; COLPREV/COLNEXT untouched when
//         NSEARCH <= N)
// Uses and fills BLSTATE().
void BLFACT(int32 N, Span1<int32> COLNUM, Span1<float> A, int32 LICN, Span1<int32> ROWLEN,
            Span1<int32> LROWLEN, int32& DIAGSTART, int32& DIAGEND, Span1<int32> ROWPERM,
            Span1<int32> COLPERM, Span1<int32> IRN, int32 LIRN, Span1<int32> COLLEN,
            Span1<int32> COUNTHEAD, Span1<int32> ROWPREV, Span1<int32> ROWNEXT,
            Span1<int32> COLPREV, Span1<int32> COLNEXT, Span1<int32> ROWSTART,
            Span1<int32> COLSTART, float& U, int32& IFLAG);

// Growth estimate from the factor area.
// in:  N, cols, values (factor area from its first entry), length,
//      ROWLEN, LROWLEN (N)
// out: W(1) = largest L row sum times largest non-pivot U entry,
//      W(j) for j >= 2 = largest non-pivot U entry of column position j
void GROWTH(int32 N, Span1<const int32> cols, Span1<const float> values, int32 length,
            Span1<const int32> ROWLEN, Span1<const int32> LROWLEN, Span1<float> W);

// Solves with the factors: A x = b (SOLVEMODE 1) or its transpose.
// in:     N, COLNUM, A (LICN), ROWLEN, LROWLEN, OFFLEN, COLPERM (N),
//         DIAGSTART, DIAGEND, SOLVEMODE
// in/out: ROWPERM (N; its last sign is flipped and restored), RHS (N)
// work:   W (N)
// Sets BLSTATE().RESID.
void BLSOLV(int32 N, Span1<const int32> COLNUM, Span1<const float> A, int32 LICN,
            Span1<const int32> ROWLEN, Span1<const int32> LROWLEN, Span1<const int32> OFFLEN,
            int32 DIAGSTART, int32 DIAGEND, Span1<int32> ROWPERM, Span1<const int32> COLPERM,
            Span1<float> RHS, Span1<float> W, int32 SOLVEMODE);

}  // namespace spmod2
