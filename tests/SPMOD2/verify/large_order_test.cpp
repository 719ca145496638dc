// A block of order 46341, whose square (the initial best pivot cost) is
// beyond 32-bit integers, and which is above the default search limit, so
// the factorisation keeps no column lists.
#include <gtest/gtest.h>

#include <cmath>

#include "mmkit.hpp"
#include "solver_call.hpp"

namespace {

using verify::int32;
namespace status = spmod2::status;

TEST(LargeOrder, CycleBeyondInt32SquaredCostIsSolved) {
  verify::SolverStateGuard guard;
  // diagonal 4, a cycle of 1s: irreducible, well conditioned, solution all ones
  const int32 n = 46341;
  ASSERT_GT(static_cast<std::int64_t>(n) * n, std::int64_t{INT32_MAX});
  mmkit::Triplets m;
  m.n = n;
  for (int32 i = 1; i <= n; ++i) {
    m.add(i, i, 4.0f);
    m.add(i, i == n ? 1 : i + 1, 1.0f);
  }
  verify::Factorisation f = verify::factoriseGrowing(m);
  ASSERT_EQ(f.iflag, status::OK);
  EXPECT_EQ(f.state.NUMBLOCKS, 1);
  EXPECT_EQ(f.state.MAXBLOCK, n);

  for (int32 mode : {1, 2}) {
    const std::vector<float> x = verify::solve(f, std::vector<float>(static_cast<std::size_t>(n), 5.0f), mode);
    double err = 0.0;
    for (float v : x) err = std::max(err, std::abs(static_cast<double>(v) - 1.0));
    EXPECT_LE(err, 1e-5) << "SOLVEMODE " << mode;
  }
}

}  // namespace
