// The sparse LU solver: analysis and factorisation of a sparse unsymmetric
// matrix given as (value, row, column) entries, and solution of systems with
// the factors. It allocates nothing: the arrays it works on belong to the
// caller, and what it keeps of its own is described at LUState.
#pragma once

#include <cstdint>

#include "platform/array1.hpp"

namespace spmod2 {

using plat::int32;
using plat::Span1;

// The process-wide solver state: control settings, positions of the factor
// layout and statistics of the last factorisation and solve. Beside it the
// factorisation keeps its working copies (BLSTATE) and the pivot search its
// notes of the rows and entries it has examined: some 5.5 MB of process-wide
// static storage, zero until a search first needs it, which each
// factorisation starts by forgetting. All of it is shared by every caller of
// the process: one factorisation or solve at a time.
struct LUState {
  // control group
  int32 ERRUNIT = 6;
  int32 WARNUNIT = 6;
  bool BLOCKFORM = true;
  bool GROWEST = true;
  // results group
  float RESID = 0.0f;
  int32 IRNCP = 0;
  int32 ICNCP = 0;
  int32 MINLIRN = 0;
  int32 MINLICN = 0;
  int32 RANKEST = 0;
  bool ABORTSTRUCT = true;
  bool ABORTNUMER = true;
  // positions group
  int32 DIAGSTART = 0;
  int32 DIAGEND = 0;
  // entries group
  float DROPTOL = 0.0f;
  float ORIGMAX = 0.0f;
  float FACTMAX = 0.0f;
  int32 DROPCOUNT = 0;
  int32 NSEARCH = 32768;
  bool TRACKBIG = true;
  // blocks group
  int32 BLOCKUNIT = 6;
  int32 STRUCTRANK = 0;
  int32 NUMBLOCKS = 0;
  int32 MAXBLOCK = 0;
  bool ABORTFLAG = false;
};

LUState& LUSTATE();

// The status codes that LUFACT leaves in IFLAG. The value stays a plain
// int32 (the LU and SOLUTION files keep it as it is); the code compares it
// with these names only. Below OK the factors are not usable, except after
// DUPLICATES_SUMMED.
namespace status {
inline constexpr int32 OK = 0;
// singular, and the factorisation went on (ABORTSTRUCT or ABORTNUMER false):
// the factors are usable, COLPERM negative at the singular positions
inline constexpr int32 STRUCT_SINGULAR_CONTINUED = 1;  // no entry left as pivot
inline constexpr int32 NUMER_SINGULAR_CONTINUED = 2;   // a pivot exactly zero
// singular, and stopped (BTFORM or BLFACT)
inline constexpr int32 STRUCT_SINGULAR = -1;
inline constexpr int32 NUMER_SINGULAR = -2;
// BLFACT short of storage; MINLIRN and MINLICN tell the sizes needed
inline constexpr int32 LIRN_TOO_SMALL = -3;
inline constexpr int32 LICN_TOO_SMALL = -4;
// LICN ran short: the factors were given up and the call went on only to
// find the storage needed
inline constexpr int32 FACTORS_GIVEN_UP = -5;
inline constexpr int32 LIRN_AND_LICN_TOO_SMALL = -6;  // LIRN short after FACTORS_GIVEN_UP
// LICN too small for BTFORM to set the off-diagonal entries apart
inline constexpr int32 LICN_TOO_SMALL_FOR_BLOCKS = -7;
// the argument checks of LUFACT
inline constexpr int32 N_OUT_OF_RANGE = -8;
inline constexpr int32 NZ_NON_POSITIVE = -9;
inline constexpr int32 NZ_ABOVE_LICN = -10;
inline constexpr int32 NZ_ABOVE_LIRN = -11;
inline constexpr int32 INDICES_OUT_OF_RANGE = -12;
// entries of one row and column were summed; the factors are those of OK
// or of a status *_CONTINUED
inline constexpr int32 DUPLICATES_SUMMED = -14;

// Factors that LUSOLV can solve with.
inline constexpr bool usable(int32 iflag) {
  return iflag == OK || iflag == STRUCT_SINGULAR_CONTINUED || iflag == NUMER_SINGULAR_CONTINUED ||
         iflag == DUPLICATES_SUMMED;
}

// LICN or LIRN too small: a call with more room may succeed.
inline constexpr bool shortOfRoom(int32 iflag) {
  return iflag == LIRN_TOO_SMALL || iflag == LICN_TOO_SMALL || iflag == FACTORS_GIVEN_UP ||
         iflag == LIRN_AND_LICN_TOO_SMALL || iflag == LICN_TOO_SMALL_FOR_BLOCKS;
}
}  // namespace status

// Analyses and factorises the N x N matrix of the NZ entries (A(k), row
// IRN(k), column COLNUM(k)); no failure ends the run, the status says it.
// in:     N, NZ, LICN, LIRN (capacities of A/COLNUM and IRN), U (relative
//         pivot threshold; the caller's value is never changed)
// in/out: A, COLNUM (LICN): the entries in 1..NZ; out the off-diagonal part
//         and the factor area up to DIAGEND, columns as final positions
// out:    KEEPLU (N x 5, column by column): row lengths, row permutation
//         (negative at block ends), column permutation (negative where
//         singular), L lengths, off-diagonal lengths (-1 first: none);
//         W (N): growth estimate and largest entries when GROWEST;
//         IFLAG: status; statistics in LUSTATE
// work:   IRN (LIRN): the row numbers in, meaningless out; LUWORK (N x 8)
// Views shorter than these sizes end the run with status 4.
void LUFACT(int32 N, int32 NZ, Span1<float> A, int32 LICN, Span1<int32> IRN, int32 LIRN,
            Span1<int32> COLNUM, float U, Span1<int32> KEEPLU, Span1<int32> LUWORK,
            Span1<float> W, int32& IFLAG);

// Solves A x = b or its transpose with the factors that LUFACT left.
// in:     N, A, COLNUM (LICN), LICN, SOLVEMODE (1: A x = b; any other value:
//         the transpose); DIAGSTART and DIAGEND from LUSTATE
// in/out: KEEPLU (N x 5): read; one sign is flipped during the solve and
//         restored; RHS (N): the right-hand side in, the solution out
// out:    RESID in LUSTATE: largest residual of the singular rows
// work:   W (N): overwritten
void LUSOLV(int32 N, Span1<const float> A, int32 LICN, Span1<const int32> COLNUM,
            Span1<int32> KEEPLU, Span1<float> RHS, Span1<float> W, int32 SOLVEMODE);

}  // namespace spmod2
