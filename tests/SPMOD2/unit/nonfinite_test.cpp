// Infinite entries, sums and thresholds that are not numbers: the threshold
// U x max is then NaN, which must never let a zero entry become a pivot of
// the thresholded pass. The call returns a status, the process goes on, and
// the rank estimate agrees with the positions marked singular.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "solver_support.hpp"

namespace {

using solvertest::Entry;
using solvertest::Factorised;
using solvertest::int32;
using solvertest::SolverTest;
namespace status = spmod2::status;

const float INF = std::numeric_limits<float>::infinity();
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Positions whose pivot was found singular.
int32 singularPositions(const Factorised& f) {
  const std::vector<int32> colperm = f.keep(3);
  return static_cast<int32>(std::count_if(colperm.begin(), colperm.end(), [](int32 c) { return c < 0; }));
}

struct NonFiniteCase {
  const char* name;
  std::vector<Entry> entries;
  float U;
  bool abortNumer;
  int32 iflag;
  int32 rankest;
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }

class NonFinite : public SolverTest, public ::testing::WithParamInterface<NonFiniteCase> {};

TEST_P(NonFinite, ReturnsItsStatusWithTheRankOfTheSingularPositions) {
  const NonFiniteCase& c = GetParam();
  spmod2::LUSTATE().ERRUNIT = spmod2::LUSTATE().WARNUNIT = 0;
  spmod2::LUSTATE().ABORTNUMER = c.abortNumer;
  Factorised f(2, c.entries, 20, 20);
  f.factor(c.U);
  EXPECT_EQ(f.IFLAG, c.iflag);
  EXPECT_EQ(spmod2::LUSTATE().RANKEST, c.rankest);
  EXPECT_EQ(singularPositions(f), 2 - c.rankest);
}

// (0 inf; 1 1): the zero entry comes first in the first row of lowest count
const std::vector<Entry> INFINITE_ROW{{1, 1, 0.0f}, {1, 2, INF}, {2, 1, 1.0f}, {2, 2, 1.0f}};
// (0 2; 1 1): with the threshold 0 the zero is passed over
const std::vector<Entry> FINITE{{1, 1, 0.0f}, {1, 2, 2.0f}, {2, 1, 1.0f}, {2, 2, 1.0f}};
// (0 3e38+3e38; 1 1): the duplicates sum to infinity
const std::vector<Entry> OVERFLOWING_SUM{
    {1, 1, 0.0f}, {1, 2, 3e38f}, {1, 2, 3e38f}, {2, 1, 1.0f}, {2, 2, 1.0f}};

INSTANTIATE_TEST_SUITE_P(
    Cases, NonFinite,
    ::testing::Values(
        NonFiniteCase{"InfiniteRowMaximum", INFINITE_ROW, 0.0f, false, status::OK, 2},
        NonFiniteCase{"InfiniteRowMaximumAbortOn", INFINITE_ROW, 0.0f, true, status::OK, 2},
        // NaN is limited to 0 like any value below the range
        NonFiniteCase{"ThresholdNotANumber", FINITE, NOT_A_NUMBER, true, status::OK, 2},
        NonFiniteCase{"ThresholdNotANumberAbortOff", FINITE, NOT_A_NUMBER, false, status::OK, 2},
        NonFiniteCase{"DuplicatesSumToInfinity", OVERFLOWING_SUM, 0.0f, false,
                      status::DUPLICATES_SUMMED, 2}),
    [](const ::testing::TestParamInfo<NonFiniteCase>& i) { return std::string(i.param.name); });

TEST_F(SolverTest, ThresholdNotANumberIsUsedAsZero) {
  spmod2::LUSTATE().ERRUNIT = 0;
  Factorised nan(2, FINITE, 20, 20);
  nan.factor(NOT_A_NUMBER);
  Factorised zero(2, FINITE, 20, 20);
  zero.factor(0.0f);
  ASSERT_EQ(nan.IFLAG, status::OK);
  EXPECT_EQ(nan.keep(2), zero.keep(2));
  EXPECT_EQ(nan.keep(3), zero.keep(3));
  EXPECT_EQ(nan.columns(), zero.columns());
}

// Random matrices with infinite and zero entries, U = 0: elimination makes
// more infinities and NaNs. Every outcome is a status of the table; with the
// factors complete the rank estimate counts the singular positions.
struct RandomCase {
  std::uint32_t seed;
  bool abortStruct;
  bool abortNumer;
};

void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.seed; }

class InfiniteEntries : public SolverTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(InfiniteEntries, GiveAStatusAndATrueRank) {
  const RandomCase& c = GetParam();
  const int32 n = 14;
  std::vector<Entry> m = solvertest::randomMatrix(n, 4, c.seed);
  for (std::size_t k = 0; k < m.size(); ++k) {
    const std::uint32_t h = (c.seed * 2654435761u) ^ static_cast<std::uint32_t>(k * 40503u);
    if (h % 7 == 0) m[k].val = INF;
    if (h % 7 == 1) m[k].val = -INF;
    if (h % 7 == 2 || h % 7 == 3) m[k].val = 0.0f;
  }
  spmod2::LUSTATE().ERRUNIT = spmod2::LUSTATE().WARNUNIT = 0;
  spmod2::LUSTATE().ABORTSTRUCT = c.abortStruct;
  spmod2::LUSTATE().ABORTNUMER = c.abortNumer;
  const auto nz = static_cast<int32>(m.size());
  Factorised f(n, m, 20 * nz, 20 * nz);
  f.factor(0.0f);
  if (f.IFLAG == status::OK || f.IFLAG == status::STRUCT_SINGULAR_CONTINUED ||
      f.IFLAG == status::NUMER_SINGULAR_CONTINUED) {
    EXPECT_EQ(singularPositions(f), n - spmod2::LUSTATE().RANKEST);
    EXPECT_EQ(f.IFLAG == status::OK, spmod2::LUSTATE().RANKEST == n);
  } else {
    EXPECT_TRUE(f.IFLAG == status::STRUCT_SINGULAR || f.IFLAG == status::NUMER_SINGULAR) << f.IFLAG;
    EXPECT_TRUE(c.abortStruct || c.abortNumer);
  }
}

std::vector<RandomCase> randomCases() {
  std::vector<RandomCase> v;
  for (std::uint32_t seed = 1; seed <= 12; ++seed)
    for (const bool abortStruct : {false, true})
      for (const bool abortNumer : {false, true}) v.push_back({seed, abortStruct, abortNumer});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Seeds, InfiniteEntries, ::testing::ValuesIn(randomCases()),
                         [](const ::testing::TestParamInfo<RandomCase>& i) {
                           return "Seed" + std::to_string(i.param.seed) +
                                  (i.param.abortStruct ? "StopStructural" : "GoOnStructural") +
                                  (i.param.abortNumer ? "StopNumerical" : "GoOnNumerical");
                         });

}  // namespace
