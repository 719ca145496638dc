// Checks of the verification toolkit itself against outside facts: the
// independent block structure against the catalogue of the real matrices,
// the generators against the blocks they were asked for, the dense
// reference against a system with a known solution.
#include <gtest/gtest.h>

#include <algorithm>

#include "dense_lu.hpp"
#include "generate.hpp"
#include "mmkit.hpp"
#include "shared_matrices.hpp"
#include "structure.hpp"

namespace {

using verify::int32;

TEST(KitStructure, MatchesTheCatalogueOfTheRealMatrices) {
  const std::string dir = verify::sharedMatricesFolder();
  if (dir.empty()) GTEST_SKIP() << "no shared matrices folder";
  for (const verify::SharedMatrix& sm : verify::sharedMatrices()) {
    SCOPED_TRACE(sm.file);
    mmkit::Triplets m;
    std::string error;
    ASSERT_TRUE(mmkit::readMatrixMarket(dir + "/" + sm.file, m, error)) << error;
    int32 zeros = 0;
    for (float v : m.val) zeros += v == 0.0f;
    EXPECT_EQ(m.n, sm.n);
    EXPECT_EQ(m.nz(), sm.nnz);
    EXPECT_GE(zeros, sm.zeros);  // kept; values below single range add more
    const verify::BlockStructure bs = verify::blockStructure(m);
    EXPECT_EQ(bs.rank, sm.n);
    EXPECT_EQ(bs.numBlocks, sm.blocks);
    EXPECT_EQ(bs.maxBlock, sm.largest);
  }
}

TEST(KitStructure, GeneratedMatricesHaveTheBlocksAskedFor) {
  const std::vector<std::vector<int32>> cases = {{1}, {2}, {7}, {3, 1, 4, 1, 5}, {1, 1, 1, 1}, {12, 2, 30}};
  for (std::uint32_t seed = 1; seed <= 3; ++seed)
    for (const std::vector<int32>& blocks : cases) {
      const mmkit::Triplets m = verify::blockLowerMatrix({blocks, 2, 2, 3, seed});
      std::vector<int32> sorted = blocks;
      std::sort(sorted.begin(), sorted.end());
      const verify::BlockStructure bs = verify::blockStructure(m);
      EXPECT_EQ(bs.rank, m.n);
      EXPECT_EQ(bs.sizes, sorted);
    }
}

TEST(KitStructure, RankOfSingularPatterns) {
  // rows 1 and 2 share their only column; column 3 is empty
  mmkit::Triplets m;
  m.n = 4;
  const int32 pattern[][2] = {{1, 1}, {2, 1}, {3, 2}, {3, 4}, {4, 4}, {4, 2}};
  for (const auto& [r, c] : pattern) m.add(r, c, 1.0f);
  EXPECT_EQ(verify::blockStructure(m).rank, 3);
  EXPECT_EQ(verify::blockStructure(m).numBlocks, 0);
}

TEST(KitDense, SolvesAndItsTransposeHaveKnownSolutions) {
  // A = [2 1 0; 0 3 1; 1 0 4] with the 1 at (3,1) given as 0.5 + 0.5
  mmkit::Triplets m;
  m.n = 3;
  const struct {
    int32 r, c;
    float v;
  } entries[] = {{1, 1, 2.0f}, {1, 2, 1.0f}, {2, 2, 3.0f}, {2, 3, 1.0f}, {3, 1, 0.5f}, {3, 3, 4.0f}, {3, 1, 0.5f}};
  for (const auto& e : entries) m.add(e.r, e.c, e.v);
  const std::vector<double> x = {1.0, -2.0, 3.0};
  for (bool t : {false, true}) {
    const std::vector<double> got = verify::DenseLU(m, t).solve(mmkit::multiply(m, x, t));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], x[i], 1e-14);
  }
}

}  // namespace
