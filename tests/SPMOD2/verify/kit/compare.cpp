// Factor rebuild, then sparse against dense solutions with the tolerance of
// accuracy.hpp, from the exact condition number and the factors' growth.
#include "compare.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "accuracy.hpp"
#include "dense_lu.hpp"
#include "factors.hpp"

namespace verify {

// Rebuilds the factors once, then checks one solve per mode, using the factor norms from the
// rebuild.
void expectSolvesLikeDense(const mmkit::Triplets& m, Factorisation& f, float u, std::uint32_t seed,
                           std::initializer_list<int32> modes) {
  FactorNorms lu;
  // Runs first because it validates the row lengths that pivotsPassThreshold uses as indices
  // without checking. A failure here ends this function only, not the calling test.
  ASSERT_TRUE(reproducesMatrix(m, f, lu));
  EXPECT_TRUE(pivotsPassThreshold(f, u));
  mmkit::Triplets mT = m;
  std::swap(mT.row, mT.col);

  for (int32 mode : modes) {
    SCOPED_TRACE(::testing::Message() << "SOLVEMODE " << mode);
    const bool transposed = mode != 1;
    const std::vector<float> b = randomRhs(m, seed, transposed);
    const DenseLU dense(m, transposed);
    ASSERT_FALSE(dense.singular());
    const std::vector<double> ref = dense.solve({b.begin(), b.end()});
    const std::vector<float> x = solve(f, b, mode);
    const double cond = dense.condInf();
    // The infinity norm of a transpose is the 1-norm of the original, so modes other than 1 pair
    // lu.one with the swapped copy mT.
    const double growth = transposed ? lu.one / mmkit::normInf(mT) : lu.inf / mmkit::normInf(m);
    EXPECT_LT(cond, 1e3) << "generated matrix not well conditioned";
    // A NaN in x makes relErrorInf return NaN, which fails this comparison too.
    EXPECT_LE(relErrorInf(x, ref), solveTolerance(cond, growth)) << "condition " << cond << ", growth " << growth;
  }
}

}  // namespace verify
