// Solutions of A x = b and A^T x = b from the sparse factors against dense
// double-precision elimination, and the block statistics against an
// independent computation, on seeded random matrices: irreducible and
// reducible, under the solver's different search and layout settings.
#include <gtest/gtest.h>

#include <numeric>

#include "case_test.hpp"
#include "compare.hpp"
#include "generate.hpp"
#include "solver_call.hpp"
#include "structure.hpp"

namespace {

using verify::int32;
namespace status = spmod2::status;

// The table below fills this by position, so the order of the members matters, and a row that
// stops early takes the defaults for the rest.
struct SolveCase {
  const char* name;
  verify::BlockPlan plan;
  float u = 0.1f;          // pivot threshold
  // The cases with blocks {40, 60} set this to 10, 100 and 101, which is below, equal to and one
  // above the matrix order of 100.
  int32 nsearch = 32768;   // LUSTATE NSEARCH
  bool blockForm = true;   // LUSTATE BLOCKFORM
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SolveCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

using RandomSolve = verify::CaseTest<SolveCase>;

TEST_P(RandomSolve, AgreesWithDenseEliminationBothWays) {
  const SolveCase& tc = GetParam();
  // The settings go into the shared LUSTATE before the factorisation, the step they are meant to
  // steer; set afterwards, they would leave the case running under other settings.
  spmod2::LUSTATE().NSEARCH = tc.nsearch;
  spmod2::LUSTATE().BLOCKFORM = tc.blockForm;
  const mmkit::Triplets m = verify::blockLowerMatrix(tc.plan);

  // The threshold is passed on as it stands in the table. Values outside 0 to 1, such as 1.5 and
  // -0.2, must still end with status OK.
  verify::Factorisation f = verify::factoriseAmple(m, tc.u);
  ASSERT_EQ(f.iflag, status::OK);
  EXPECT_EQ(f.state.RANKEST, m.n);
  verify::expectSolvesLikeDense(m, f, tc.u, tc.plan.seed + 7, {1, 2, 0, -1});
  EXPECT_EQ(spmod2::LUSTATE().RESID, 0.0f);
}

TEST_P(RandomSolve, BlockStatisticsAgreeWithIndependentComputation) {
  const SolveCase& tc = GetParam();
  spmod2::LUState& st = spmod2::LUSTATE();
  st.NSEARCH = tc.nsearch;
  st.BLOCKFORM = tc.blockForm;
  // No rank or block count can be -99, so a field that still holds it after the run was not
  // written, and a field that matches the expected figure cannot be a leftover from an earlier
  // run.
  st.STRUCTRANK = st.NUMBLOCKS = st.MAXBLOCK = -99;
  const mmkit::Triplets m = verify::blockLowerMatrix(tc.plan);
  const verify::BlockStructure bs = verify::blockStructure(m);
  // Checks the case before the solver is judged by it: blocks {20, 35, 15} must really give 3
  // irreducible blocks, none of them split or merged.
  ASSERT_EQ(bs.numBlocks, static_cast<int32>(tc.plan.blocks.size()));

  const verify::Factorisation f = verify::factoriseAmple(m, tc.u);
  ASSERT_EQ(f.iflag, status::OK);
  std::vector<int32> sizes;
  // Fills sizes from the permutations themselves, so the block orders are checked separately from
  // the statistics the solver reports.
  EXPECT_TRUE(verify::isBlockLowerForm(m, f.keeplu, sizes));
  if (!tc.blockForm) {
    // factorised as one block; the block statistics are not written
    EXPECT_EQ(sizes, std::vector<int32>{m.n});
    EXPECT_EQ(f.state.STRUCTRANK, -99);
    EXPECT_EQ(f.state.NUMBLOCKS, -99);
    EXPECT_EQ(f.state.MAXBLOCK, -99);
    // The comparisons below hold only for a run with the block form; here they would compare -99
    // with real figures.
    return;
  }
  EXPECT_EQ(f.state.STRUCTRANK, bs.rank);
  EXPECT_EQ(f.state.NUMBLOCKS, bs.numBlocks);
  EXPECT_EQ(f.state.MAXBLOCK, bs.maxBlock);
  // Both lists are in ascending order, so they can be compared directly, whatever order the solver
  // placed the blocks in.
  EXPECT_EQ(sizes, bs.sizes);
}

// clang-format off
const SolveCase kCases[] = {
    {"Order1", {{1}, 0, 0, 0, 11}},
    {"Order2", {{2}, 0, 0, 0, 12}},
    {"Irreducible60", {{60}, 3, 0, 0, 13}},
    {"Irreducible200", {{200}, 2, 0, 0, 14}},
    {"ThreeBlocks", {{20, 35, 15}, 2, 1, 0, 15}},
    {"ManySmallBlocks", {{1, 3, 1, 1, 5, 2, 1, 8, 1, 1, 4, 1}, 2, 2, 0, 16}},
    {"Triangular", {std::vector<int32>(25, 1), 0, 2, 0, 17}},
    {"BlocksWithExplicitZeros", {{30, 1, 40, 2, 25}, 2, 1, 15, 18}},
    {"ThresholdAboveOne", {{50, 30}, 3, 1, 0, 19}, 1.5f},
    {"ThresholdOne", {{50, 30}, 3, 1, 0, 20}, 1.0f},
    {"ThresholdZero", {{50, 30}, 3, 1, 0, 21}, 0.0f},
    {"ThresholdNegative", {{50, 30}, 3, 1, 0, 22}, -0.2f},
    {"SearchLimitBelowOrder", {{40, 60}, 3, 1, 5, 23}, 0.1f, 10},
    {"SearchLimitOrderPlusOne", {{40, 60}, 3, 1, 5, 24}, 0.1f, 101},
    {"SearchLimitOrder", {{40, 60}, 3, 1, 5, 25}, 0.1f, 100},
    {"WithoutBlockForm", {{20, 30, 10}, 2, 1, 5, 26}, 0.1f, 32768, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, RandomSolve, ::testing::ValuesIn(kCases), verify::CaseName());

}  // namespace
