// The sparse LU solver: analysis and factorisation of a sparse unsymmetric
// matrix given as (value, row, column) entries, and solution of systems with
// the factors. It allocates nothing: every array belongs to the caller.
#pragma once

#include <cstdint>

#include "platform/array1.hpp"

namespace spmod2 {

using plat::int32;
using plat::Span1;

// The process-wide solver state: control settings, positions of the factor
// layout and statistics of the last factorisation and solve.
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

// Analyses and factorises the N x N matrix of the NZ entries A(k), row
// IRN(k), column COLNUM(k). A and COLNUM hold LICN elements, IRN LIRN;
// KEEPLU is N x 5 and LUWORK N x 8, both column by column (at least 5N and
// 8N elements); W holds N. Status in IFLAG.
void LUFACT(int32 N, int32 NZ, Span1<float> A, int32 LICN, Span1<int32> IRN, int32 LIRN,
            Span1<int32> COLNUM, float U, Span1<int32> KEEPLU, Span1<int32> LUWORK,
            Span1<float> W, int32& IFLAG);

// Solves A x = b (SOLVEMODE 1) or its transpose (any other value) with the
// factors that LUFACT left; RHS is overwritten by the solution, W is work.
void LUSOLV(int32 N, Span1<const float> A, int32 LICN, Span1<const int32> COLNUM,
            Span1<int32> KEEPLU, Span1<float> RHS, Span1<float> W, int32 SOLVEMODE);

}  // namespace spmod2
