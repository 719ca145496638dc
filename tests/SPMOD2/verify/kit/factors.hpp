// Reads the LU factors that LUFACT left and rebuilds the permuted matrix
// from them in double precision: the off-diagonal part exactly, each
// diagonal block as L U within the rounding bound of elimination.
#pragma once

#include <gtest/gtest.h>

#include "mmkit.hpp"
#include "solver_call.hpp"

namespace verify {

struct FactorNorms {
  double inf = 0.0;  // ||  |off| + |L||U|  ||_inf
  double one = 0.0;  // the same in the 1-norm
};

// Checks the layout (row lengths, column positions of multipliers, pivots
// and U entries, block ends, off-diagonal part) and that every entry of the
// row- and column-permuted m equals its rebuilt value, within
// 2 (steps + 1) u (|L||U|) for the diagonal blocks (plus the subnormal
// spacing per rounding); fills norms.
::testing::AssertionResult reproducesMatrix(const mmkit::Triplets& m, const Factorisation& f, FactorNorms& norms);

// Checks that every pivot passes the relative threshold u (limited to 0 to
// 0.9999) against the largest magnitude of its stored U row, which is the
// pivot row's active part when it was chosen: |pivot| > u max.
::testing::AssertionResult pivotsPassThreshold(const Factorisation& f, float u);

}  // namespace verify
