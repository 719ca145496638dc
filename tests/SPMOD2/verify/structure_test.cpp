// STRUCTRANK, NUMBLOCKS and MAXBLOCK on unstructured random patterns,
// structurally singular ones included, against the independent matching and
// components; explicit zeros count as entries.
#include <gtest/gtest.h>

#include "case_test.hpp"
#include "generate.hpp"
#include "rng.hpp"
#include "solver_call.hpp"
#include "structure.hpp"

namespace {

using verify::int32;
namespace status = spmod2::status;

struct PatternCase {
  const char* name;
  int32 minOrder, maxOrder;  // orders drawn from this range
  int32 perRow;              // entries per row
  bool zeroValues;           // a third of the entries made 0.0
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

using RandomPatterns = verify::CaseTest<PatternCase>;

TEST_P(RandomPatterns, BlockStatisticsAgreeWithIndependentComputation) {
  const PatternCase& tc = GetParam();
  int32 singular = 0, reducible = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    verify::Rng rng(seed);
    mmkit::Triplets m = verify::randomPattern(rng.between(tc.minOrder, tc.maxOrder), tc.perRow, seed);
    if (tc.zeroValues)
      for (float& v : m.val)
        if (rng.below(3) == 0) v = 0.0f;
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " order " << m.n);
    const verify::BlockStructure bs = verify::blockStructure(m);
    const verify::Factorisation f = verify::factoriseAmple(m);
    EXPECT_EQ(f.state.STRUCTRANK, bs.rank);
    if (bs.rank < m.n) {
      // stopped in the block triangular form
      ++singular;
      EXPECT_EQ(f.iflag, status::STRUCT_SINGULAR);
      EXPECT_EQ(f.state.DIAGSTART, -1);
      continue;
    }
    reducible += bs.numBlocks > 1;
    EXPECT_TRUE(f.iflag == status::OK || f.iflag == status::NUMER_SINGULAR) << "status " << f.iflag;
    EXPECT_EQ(f.state.NUMBLOCKS, bs.numBlocks);
    EXPECT_EQ(f.state.MAXBLOCK, bs.maxBlock);
    std::vector<int32> sizes;
    if (f.iflag == status::OK) {
      EXPECT_TRUE(verify::isBlockLowerForm(m, f.keeplu, sizes));
      EXPECT_EQ(sizes, bs.sizes);
    }
  }
  // the table's ranges give both kinds
  EXPECT_GT(singular, 0);
  EXPECT_GT(reducible, 0);
}

// clang-format off
const PatternCase kCases[] = {
    {"Sparse", 1, 40, 2, false},
    {"Denser", 10, 60, 3, false},
    {"WithExplicitZeros", 5, 50, 3, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, RandomPatterns, ::testing::ValuesIn(kCases), verify::CaseName());

}  // namespace
