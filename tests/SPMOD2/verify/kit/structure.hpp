// Structure of a sparse matrix computed independently of the solver:
// structural rank by breadth-first augmenting paths, and the diagonal blocks
// of the block triangular form as the strongly connected components found
// by two depth-first sweeps (Kosaraju). Also a check that the permutations
// a factorisation left put the matrix in block lower triangular form.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mmkit.hpp"

namespace verify {

using int32 = std::int32_t;

struct BlockStructure {
  int32 rank = 0;              // structural rank (size of a maximum matching)
  int32 numBlocks = 0;         // diagonal blocks; 0 when rank < n
  int32 maxBlock = 0;          // order of the largest; 0 when rank < n
  std::vector<int32> sizes;    // block orders in ascending order
};

// Every stored entry counts, explicit zeros included.
BlockStructure blockStructure(const mmkit::Triplets& m);

// Checks that ROWPERM and COLPERM of keeplu (N x 5, column by column) are
// permutations by absolute value and that every entry of m falls on or below
// the diagonal blocks that the negative ROWPERM values delimit; gives the
// block orders, ascending, in sizes.
::testing::AssertionResult isBlockLowerForm(const mmkit::Triplets& m, const std::vector<int32>& keeplu,
                                            std::vector<int32>& sizes);

}  // namespace verify
