// The solve-and-write of one solution column with the factors.
#pragma once

#include <string_view>

#include "stages.hpp"

namespace drumo {

using plat::Span1;
using plat::TextRef;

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
