// GROWTH: L row sums times the largest non-pivot U entry.
#include <gtest/gtest.h>

#include <vector>

#include "solver_support.hpp"

namespace {

using solvertest::int32;

struct GrowthCase {
  const char* name;
  std::vector<float> values;  // factor area, row position after row position
  std::vector<int32> cols;
  std::vector<int32> rowlen;
  std::vector<int32> lrowlen;
  std::vector<float> W;
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class Growth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, EstimatesFromTheFactorArea) {
  const GrowthCase& c = GetParam();
  std::vector<float> W(c.rowlen.size(), -9.0f);
  spmod2::GROWTH(static_cast<int32>(c.rowlen.size()), c.cols, c.values,
                 static_cast<int32>(c.values.size()), c.rowlen, c.lrowlen, W);
  EXPECT_EQ(W, c.W);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Growth,
    ::testing::Values(
        // multipliers 0.5 and -0.5 sum to 1.0; largest U entry 5
        GrowthCase{"LAndU",
                   {2, 4, -5, 0.5f, 7, 3, 0.5f, -0.5f, 9},
                   {1, 2, 3, 1, 2, 3, 1, 2, 3},
                   {3, 3, 3},
                   {0, 1, 2},
                   {5.0f, 4.0f, 5.0f}},
        // no elimination: lmax 0
        GrowthCase{"NoMultipliers", {2, 4, 3}, {1, 2, 2}, {2, 1}, {0, 0}, {0.0f, 4.0f}},
        // only pivots: umax 0
        GrowthCase{"OnlyPivots", {2, 0.25f, 3}, {1, 1, 2}, {1, 2}, {0, 1}, {0.0f, 0.0f}},
        // a row of length 0 (structurally singular) is passed over
        GrowthCase{"EmptyRow", {2, 6, 1, -3}, {1, 3, 2, 1}, {2, 0, 2}, {0, 0, 1},
                   {6.0f, 0.0f, 6.0f}}),
    [](const auto& c) { return c.param.name; });

}  // namespace
