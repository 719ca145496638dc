// LUSOLV: the system and its transpose with the factors LUFACT left,
// singular positions and their residual.
#include <gtest/gtest.h>

#include <vector>

#include "solver_support.hpp"

namespace {

using solvertest::Entry;
using solvertest::Factorised;
using solvertest::int32;
using solvertest::SolverTest;
namespace status = spmod2::status;

// Row 1 alone, rows 2 and 3 a block; row 2 reaches back to column 1.
const std::vector<Entry> TWO_BLOCKS{{1, 1, 2.0f}, {2, 1, 1.0f}, {2, 2, 3.0f},
                                    {2, 3, 1.0f}, {3, 2, 1.0f}, {3, 3, 4.0f}};

// Allows for rounding: EXPECT_FLOAT_EQ accepts a difference of up to 4 units in the last place.
// The size check guards the indexing, but its failure leaves this helper and not the calling test.
void expectNear(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "at " << i;
}

class Solve : public SolverTest {
 protected:
  // Factorises at once, so the abort flags must be set before the call. The status is left in
  // IFLAG for the test to check. The global state then describes this matrix, and another
  // factorisation would overwrite it.
  Factorised factorised(int32 n, const std::vector<Entry>& m) {
    Factorised f(n, m, 30, 30);
    f.factor();
    return f;
  }
};

TEST_F(Solve, OrderOne) {
  Factorised f = factorised(1, {{1, 1, 4.0f}});
  ASSERT_EQ(f.IFLAG, status::OK);
  EXPECT_EQ(f.solve({2.0f}, 1), std::vector<float>{0.5f});
  EXPECT_EQ(f.solve({2.0f}, 2), std::vector<float>{0.5f});
  EXPECT_EQ(spmod2::LUSTATE().RESID, 0.0f);
}

TEST_F(Solve, SystemAndTransposeWithTwoBlocks) {
  Factorised f = factorised(3, TWO_BLOCKS);
  ASSERT_EQ(f.IFLAG, status::OK);
  // Solving must leave KEEPLU alone, signs included, so that one factorisation can serve several
  // right-hand sides in both modes.
  const std::vector<int32> keep = f.KEEPLU;
  // A (1, -1, 2) = (2, 0, 7) and A' (1, 2, -1) = (4, 5, -2)
  expectNear(f.solve({2.0f, 0.0f, 7.0f}, 1), {1.0f, -1.0f, 2.0f});
  expectNear(f.solve({4.0f, 5.0f, -2.0f}, 0), {1.0f, 2.0f, -1.0f});
  EXPECT_EQ(f.KEEPLU, keep);
  EXPECT_EQ(spmod2::LUSTATE().RESID, 0.0f);
  // A zero right-hand side has to give exact zeros, so no tolerance is used.
  EXPECT_EQ(f.solve({0.0f, 0.0f, 0.0f}, 1), std::vector<float>(3, 0.0f));
}

class SolveMode : public Solve, public ::testing::WithParamInterface<int32> {};

// Mode 1 means the system itself; the other values tested here, negative and zero among them, all
// select the transpose.
TEST_P(SolveMode, AnyModeButOneSolvesTheTranspose) {
  Factorised f = factorised(3, TWO_BLOCKS);
  expectNear(f.solve({4.0f, 5.0f, -2.0f}, GetParam()), {1.0f, 2.0f, -1.0f});
}

INSTANTIATE_TEST_SUITE_P(Modes, SolveMode, ::testing::Values(0, 2, -1),
                         [](const ::testing::TestParamInfo<int32>& i) {
                           return "Mode" + solvertest::numberName(static_cast<float>(i.param));
                         });

// The -1 in OFFLEN(1) says there is no off-diagonal part, so the remaining elements must not be
// read. A false length of 5 is planted to show it: using it would change the results.
TEST_F(Solve, OneBlockIgnoresTheRestOfOffLen) {
  Factorised f = factorised(2, {{1, 1, 2.0f}, {1, 2, 1.0f}, {2, 1, 4.0f}, {2, 2, 3.0f}});
  ASSERT_EQ(f.keep(5)[0], -1);
  // KEEPLU holds groups of N elements, and OFFLEN is the fifth. For N = 2 it starts at index 8, so
  // OFFLEN(2) is at index 9.
  f.KEEPLU[static_cast<std::size_t>(4 * f.N + 1)] = 5;  // OFFLEN(2)
  // (2 1; 4 3) (1, 2) = (4, 10), transpose (2 4; 1 3) (1, 2) = (10, 7)
  expectNear(f.solve({4.0f, 10.0f}, 1), {1.0f, 2.0f});
  expectNear(f.solve({10.0f, 7.0f}, 2), {1.0f, 2.0f});
}

struct SingularSolveCase {
  const char* name;
  std::vector<Entry> matrix;
  bool numerical;  // NUMER_SINGULAR_CONTINUED, else STRUCT_SINGULAR_CONTINUED
  int32 mode;
  std::vector<float> rhs;
  std::vector<float> x;
  // What is left of the equation at the singular position once the other unknown is known. For
  // StructuralTranspose, x1 = 3 leaves 10 - 2 * 3 = 4.
  float resid;
};

void PrintTo(const SingularSolveCase& c, std::ostream* os) { *os << c.name; }

class SingularSolve : public Solve, public ::testing::WithParamInterface<SingularSolveCase> {};

// With the flags off, factorisation continues past the singular position and LUSOLV puts 0 there.
// The answer is then a solution only if RESID is 0.
TEST_P(SingularSolve, ZeroAtTheSingularPositionsAndTheirResidual) {
  const SingularSolveCase& c = GetParam();
  spmod2::LUSTATE().ABORTSTRUCT = false;
  spmod2::LUSTATE().ABORTNUMER = false;
  Factorised f = factorised(2, c.matrix);
  ASSERT_EQ(f.IFLAG, c.numerical ? status::NUMER_SINGULAR_CONTINUED
                                 : status::STRUCT_SINGULAR_CONTINUED);
  const std::vector<int32> keep = f.KEEPLU;
  EXPECT_EQ(f.solve(c.rhs, c.mode), c.x);
  EXPECT_EQ(spmod2::LUSTATE().RESID, c.resid);
  EXPECT_EQ(f.KEEPLU, keep);
}

// Symmetric, so the system and its transpose give the same x and residual: 5 - 2 * 1 = 3 for the
// right-hand side (1, 5), and 2 - 2 * 1 = 0 for (1, 2).
const std::vector<Entry> DEPENDENT{{1, 1, 1.0f}, {1, 2, 2.0f}, {2, 1, 2.0f}, {2, 2, 4.0f}};
const std::vector<Entry> EMPTY_ROW{{1, 1, 1.0f}, {1, 2, 2.0f}};

INSTANTIATE_TEST_SUITE_P(
    Cases, SingularSolve,
    ::testing::Values(
        // (1 2; 2 4): what is left of equation 2 after forward substitution
        SingularSolveCase{"NumericalSystem", DEPENDENT, true, 1, {1.0f, 5.0f}, {1.0f, 0.0f}, 3.0f},
        SingularSolveCase{"NumericalTranspose", DEPENDENT, true, 2, {1.0f, 5.0f}, {1.0f, 0.0f},
                          3.0f},
        // a singular position already at 0.0 stops nothing
        SingularSolveCase{"NumericalTransposeConsistent", DEPENDENT, true, 2, {1.0f, 2.0f},
                          {1.0f, 0.0f}, 0.0f},
        // (1 2; 0 0): equation 2 cannot be met
        SingularSolveCase{"StructuralSystem", EMPTY_ROW, false, 1, {3.0f, 7.0f}, {3.0f, 0.0f},
                          7.0f},
        SingularSolveCase{"StructuralTranspose", EMPTY_ROW, false, 2, {3.0f, 10.0f},
                          {3.0f, 0.0f}, 4.0f}),
    [](const auto& c) { return c.param.name; });

}  // namespace
