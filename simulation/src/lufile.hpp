// The LU file as DRUMO writes and reads it. After the environment's blocks
// (MODL, VARS, OREX, ORND, written in stage 1) it holds
//   UVAL  the pivot threshold U;
//   SLVS  the SLVS record (the factorisation's statistics, IFLAG, LIRN,
//         LICN, NZ, U and W(1)), then BLKEND;
//   LUFC  DIAGSTART, then A and COLNUM up to DIAGEND, KEEPLU (5 N) and W (N).
// The SOLUTION file holds the same SLVS block. Stage 4 writes the blocks,
// stages 1 and 3 read them back from an old LU file, which stage 3 checks
// before any solve.
#pragma once

#include "files/layouts.hpp"
#include "stages.hpp"

namespace drumo {

// ---- writing (unit: the LU or SOLUTION file, open)

// The SLVS block of the run's factorisation.
Flow writeSlvsBlock(Run& run, int32 unit);
// The blocks UVAL, SLVS and LUFC of the run's factorisation.
Flow writeFactorBlocks(Run& run, int32 unit);

// ---- reading the old LU file (unit 19)

// Stage 1: U from the UVAL block.
Flow readOldThreshold(Run& run);

// Stage 3: reads the SLVS record and the block ends, then the LUFC block;
// restores the solver state and the run's factorisation, checks the factors
// (checkOldFactors), closes the file and marks the run's factors as read
// from it (no stage 4).
Flow readOldFactors(Run& run);

// ---- the SLVS record and the run

// The SLVS record of the run's factorisation: the solver state's
// statistics, IFLAG, NZ, U and W(1); LIRN and LICN are the run's
// capacities, or those of the old LU file its factors came from.
files::SlvsRecord slvsRecord(const Run& run);
// The inverse: the record's items back into the solver state and the run,
// LIRN and LICN as those of the old LU file.
void restoreSlvs(Run& run, const files::SlvsRecord& r);

// ---- checking

// The factors read back from an old LU file, checked before any solve: the
// permutations, the block ends, the lengths and column positions of every
// stored row, the pivots, and DIAGSTART/DIAGEND of the two records that
// hold them. On a failure reports it and sets the error value.
//   slvs       in: the SLVS record read
//   diagstart  in: DIAGSTART of the LUFC block's record
Flow checkOldFactors(Run& run, const files::SlvsRecord& slvs, int32 diagstart);

}  // namespace drumo
