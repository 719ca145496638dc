// Seeded random sparse unsymmetric test matrices: block lower triangular
// with irreducible, diagonally dominant diagonal blocks (so well conditioned),
// hidden by random row and column permutations and a shuffled entry order;
// copies with entries split into duplicates; unstructured random patterns.
#pragma once

#include <cstdint>
#include <vector>

#include "mmkit.hpp"

namespace verify {

using int32 = std::int32_t;

struct BlockPlan {
  std::vector<int32> blocks;  // orders of the diagonal blocks, first to last
  int32 extraPerRow = 2;      // random entries per row inside its own block
  int32 lowerPerRow = 1;      // random entries per row in earlier blocks' columns
  int32 explicitZeros = 0;    // entries of value 0.0 added inside blocks or below them
  std::uint32_t seed = 1;
};

// A matrix whose block triangular form has exactly the given blocks: each
// block holds its diagonal and a cycle through its rows, so it is
// irreducible; every row and column is diagonally dominant by a margin.
mmkit::Triplets blockLowerMatrix(const BlockPlan& plan);

struct Split {
  mmkit::Triplets input;   // the matrix with duplicate entries
  int32 duplicates = 0;    // entries that repeat an earlier (row, column)
};

// m with count of its entries each split into two entries of the same
// (row, column) whose exact sum is the original value, the extra entries
// placed at random in the entry order. Explicit zeros are split first,
// giving pairs +v, -v that sum to an entry 0.0.
Split splitEntries(const mmkit::Triplets& m, int32 count, std::uint32_t seed);

// perRow random distinct columns in every row, non-zero values; no
// structure guaranteed (may be structurally singular or reducible).
mmkit::Triplets randomPattern(int32 n, int32 perRow, std::uint32_t seed);

}  // namespace verify
