// The factorisation as DRUMO stores and uses it: the SLVS record of the LU
// and SOLUTION files, the factors read back from an old LU file and their
// consistency check, and the solve-and-write of one solution column.
#pragma once

#include <string_view>

#include "files/layouts.hpp"
#include "stages.hpp"

namespace drumo {

using plat::Span1;
using plat::TextRef;

// The SLVS record of the run's factorisation: the solver state's statistics,
// IFLAG, NZ, U and W(1), with the given LIRN and LICN.
files::SlvsRecord slvsRecord(const Run& run, int32 lirn, int32 licn);

// Stage 3 with an old LU file (unit 19): reads the SLVS record, the block
// ends and the factors, restores the solver state, checks the factors
// (checkOldFactors), closes the file and marks the run's factors as read
// from it (no stage 4).
Flow readOldFactors(Run& run);

// The factors read back from an old LU file, checked before any solve: the
// permutations, the block ends, the lengths and column positions of every
// stored row, the pivots, and DIAGSTART/DIAGEND of the two records that
// hold them. On a failure reports it and sets the error value.
//   slvs       in: the SLVS record read
//   diagstart  in: DIAGSTART of the LUFC block's record
Flow checkOldFactors(Run& run, const files::SlvsRecord& slvs, int32 diagstart);

// Solves the system with the factors for one right-hand side and writes the
// retained rows as one solution column (its key record and a tagged headed
// array of reals) on unit.
void SLVWRT(int32 N,                        // in: order of the system
            Span1<const float> A,           // in: factor values
            int32 LICN,                     // in: capacity of A and COLNUM
            Span1<const int32> COLNUM,      // in: factor column positions
            Span1<int32> KEEPLU,            // in: N x 5 permutations and lengths (one sign
                                            //     flipped and restored during the solve)
            Span1<float> W,                 // work: N reals for the solve
            Span1<float> RHS,               // in/out: right-hand side, then the solution
            Span1<const int32> RETSEL,      // in: N selector flags, 1 = retained
            int32 var,                      // in: variable number of the key record
            int32 comp,                     // in: component number of the key record
            int32 TENDRET,                  // in: number of retained rows
            std::string_view tag,           // in: record tag
            int32 budget,                   // in: record budget
            int32 unit,                     // in: unit of the SOLUTION file
            Span1<float> RETVALS,           // work: N reals for the retained values
            TextRef errval);

}  // namespace drumo
