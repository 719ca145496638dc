// checkOldFactors: the factors of an old LU file are data from outside; this
// checks everything the solve reads before it is used, so that a damaged or
// foreign file ends the run through the error exit instead of indexing out
// of range or giving a wrong solution. What must hold, for the order N:
// - the status of the SLVS record is 0, and DIAGSTART and DIAGEND agree with
//   the LUFC block (DIAGEND being the number of factor entries read);
// - ROWPERM and COLPERM are permutations of 1 .. N in absolute value;
//   ROWPERM(N) is positive, COLPERM wholly positive (no singular position);
// - BLKEND lists the negative positions of ROWPERM, then N, and NUMBLOCKS
//   and MAXBLOCK describe those blocks;
// - the off-diagonal part (none when OFFLEN(1) < 0, which needs a single
//   block) holds OFFLEN(i) >= 0 entries per row, DIAGSTART - 1 in all, each
//   in a column of an earlier block;
// - the factor area holds ROWLEN(i) entries per row, DIAGEND - DIAGSTART + 1
//   in all: 0 <= LROWLEN(i) < ROWLEN(i) multipliers in the row's block left
//   of i, a nonzero pivot in column i, then U entries right of i in the block.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lufile.hpp"
#include "spmod2/spmod2.hpp"

namespace drumo {

namespace {

using plat::Span1;
using plat::Span2;

// The refusal: the reason lines and the error value of the error exit.
template <class... Items>
Flow refuse(Run& run, const Items&... detail) {
  plat::outFree("  ");
  plat::outFree(" **STOP because the factors of the old LU file are inconsistent.");
  plat::outFree(detail...);
  plat::outFree("  ");
  run.errval = "E--TYPE: 4  INCONSISTENT LU FILE";
  return Flow::Own;
}

// A permutation of 1 .. N in absolute value; positive = every value positive.
Flow permutation(Run& run, Span1<const int32> perm, std::string_view name, bool positive) {
  const int32 N = run.matrix.N;
  Array1<int32, MMTENDOG> seen;
  for (int32 i = 1; i <= N; ++i) {
    const int32 v = perm(i);
    const bool inRange = positive ? (v >= 1 && v <= N) : (v != 0 && v >= -N && v <= N);
    if (!inRange || seen(std::abs(v)) != 0)
      return refuse(run, " When I = ", i, std::string(" ") + std::string(name) + "(I) = ", v);
    seen(std::abs(v)) = 1;
  }
  return Flow::Next;
}

// BLKEND against the block ends that ROWPERM marks; NUMBLOCKS and MAXBLOCK.
Flow blocks(Run& run, Span1<const int32> rowperm, const files::SlvsRecord& slvs) {
  const int32 N = run.matrix.N;
  int32 marked = 0;
  for (int32 i = 1; i <= N; ++i)
    if (rowperm(i) < 0) ++marked;
  if (run.lu.nblkend != marked + 1)
    return refuse(run, " BLKEND holds ", run.lu.nblkend, " ends, ROWPERM marks ", marked + 1);
  int32 b = 0;
  int32 largest = 0;
  int32 first = 1;
  for (int32 i = 1; i <= N; ++i) {
    if (rowperm(i) > 0 && i < N) continue;
    ++b;
    if (run.lu.BLKEND(b) != i)
      return refuse(run, " When I = ", b, " BLKEND(I) = ", run.lu.BLKEND(b));
    largest = std::max(largest, i - first + 1);
    first = i + 1;
  }
  if (slvs.NUMBLOCKS != run.lu.nblkend || slvs.MAXBLOCK != largest)
    return refuse(run, " NUMBLOCKS = ", slvs.NUMBLOCKS, " MAXBLOCK = ", slvs.MAXBLOCK);
  return Flow::Next;
}

// The off-diagonal part, positions 1 .. DIAGSTART - 1.
Flow offDiagonal(Run& run, const Span2<const int32>& keep, int32 diagstart) {
  const int32 N = run.matrix.N;
  if (keep(1, 5) < 0) {
    if (run.lu.nblkend != 1 || diagstart != 1)
      return refuse(run, " OFFLEN(1) = ", keep(1, 5), " DIAGSTART = ", diagstart);
    return Flow::Next;
  }
  std::int64_t pos = 1;
  int32 first = 1;  // first row of the current block
  for (int32 i = 1; i <= N; ++i) {
    const int32 len = keep(i, 5);
    if (len < 0 || pos + len > diagstart) return refuse(run, " When I = ", i, " OFFLEN(I) = ", len);
    for (int32 t = 0; t < len; ++t, ++pos) {
      const int32 k = static_cast<int32>(pos);
      if (run.matrix.COLNUM(k) < 1 || run.matrix.COLNUM(k) >= first)
        return refuse(run, " When K = ", k, " COLNUM(K) = ", run.matrix.COLNUM(k));
    }
    if (keep(i, 2) < 0) first = i + 1;
  }
  if (pos != diagstart) return refuse(run, " The OFFLEN add up to ", static_cast<int32>(pos - 1));
  return Flow::Next;
}

// The factor area, positions DIAGSTART .. DIAGEND.
Flow factorArea(Run& run, const Span2<const int32>& keep, int32 diagstart, int32 diagend) {
  const int32 N = run.matrix.N;
  std::int64_t pos = diagstart;
  int32 first = 1;
  int32 b = 1;  // the block of row i ends at BLKEND(b)
  for (int32 i = 1; i <= N; ++i) {
    if (i > run.lu.BLKEND(b)) {
      first = run.lu.BLKEND(b) + 1;
      ++b;
    }
    const int32 last = run.lu.BLKEND(b);
    const int32 len = keep(i, 1);
    const int32 llen = keep(i, 4);
    if (llen < 0 || len <= llen || pos + len - 1 > diagend)
      return refuse(run, " When I = ", i, " ROWLEN(I) = ", len, " LROWLEN(I) = ", llen);
    const auto k0 = static_cast<int32>(pos);
    for (int32 k = k0; k < k0 + len; ++k) {
      const int32 col = run.matrix.COLNUM(k);
      const int32 t = k - k0;
      const bool ok = t < llen    ? (col >= first && col < i)
                      : t == llen ? (col == i && run.matrix.A(k) != 0.0f)
                                  : (col > i && col <= last);
      if (!ok)
        return refuse(run, " When K = ", k, " COLNUM(K) = ", col, " A(K) = ", run.matrix.A(k));
    }
    pos += len;
  }
  if (pos != std::int64_t{diagend} + 1)
    return refuse(run, " The ROWLEN add up to ", static_cast<int32>(pos - diagstart));
  return Flow::Next;
}

}  // namespace

Flow checkOldFactors(Run& run, const files::SlvsRecord& slvs, int32 diagstart) {
  const int32 N = run.matrix.N;
  const int32 diagend = spmod2::LUSTATE().DIAGEND;  // the number of factor entries read
  if (N < 1) return refuse(run, " The order of the system is ", N);

  // the status and the positions of the factor area
  if (slvs.IFLAG != spmod2::status::OK) return refuse(run, " IFLAG = ", slvs.IFLAG);
  if (slvs.DIAGSTART != diagstart || slvs.DIAGEND != diagend || diagstart < 1 ||
      diagstart > diagend)
    return refuse(run, " DIAGSTART = ", slvs.DIAGSTART, diagstart, " DIAGEND = ", slvs.DIAGEND,
                  diagend);

  // the permutations and the blocks
  const Span2<const int32> keep(run.lu.KEEPLU.data(), N, 5);
  if (Flow f = permutation(run, keep.col(2), "ROWPERM", false); failed(f)) return f;
  if (keep(N, 2) < 0) return refuse(run, " When I = ", N, " ROWPERM(I) = ", keep(N, 2));
  if (Flow f = permutation(run, keep.col(3), "COLPERM", true); failed(f)) return f;
  if (Flow f = blocks(run, keep.col(2), slvs); failed(f)) return f;

  // the stored rows
  if (Flow f = offDiagonal(run, keep, diagstart); failed(f)) return f;
  return factorArea(run, keep, diagstart, diagend);
}

}  // namespace drumo
