// ROWSRT and OFFPRM: in-place regrouping by cycles.
#include <gtest/gtest.h>

#include <vector>

#include "solver_support.hpp"

namespace {

using solvertest::int32;
using spmod2::Span1;
using spmod2::Span2;

// One call of ROWSRT; an entry belongs to group key + offset, and groups count from 1 to nkeys.
struct SortCase {
  const char* name;
  int32 nkeys;
  int32 offset;
  std::vector<int32> keys;
  // Order within a group follows the cycles of moves, not the input, so code that depends on which
  // of two equal keys comes first depends on this order.
  std::vector<int32> order;   // input positions in their sorted places
  std::vector<int32> starts;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class RowSort : public ::testing::TestWithParam<SortCase> {};

// Each value and each carried number encodes its input position, so the two arrays show where
// every entry went and that both moved together.
TEST_P(RowSort, GroupsByKeyInCycleOrder) {
  const SortCase& c = GetParam();
  const auto m = static_cast<int32>(c.keys.size());
  std::vector<float> values;
  std::vector<int32> carried;
  for (int32 k = 1; k <= m; ++k) {
    values.push_back(static_cast<float>(k) + 0.5f);
    carried.push_back(100 + k);
  }
  std::vector<int32> keys = c.keys;
  // The -1 fill shows up any start that is not written, including those of empty groups.
  std::vector<int32> starts(static_cast<std::size_t>(c.nkeys), -1);
  spmod2::ROWSRT(c.nkeys, m, values, carried, starts, keys, c.offset);

  std::vector<float> wantValues;
  std::vector<int32> wantCarried;
  for (int32 k : c.order) {
    wantValues.push_back(static_cast<float>(k) + 0.5f);
    wantCarried.push_back(100 + k);
  }
  EXPECT_EQ(values, wantValues);
  EXPECT_EQ(carried, wantCarried);
  EXPECT_EQ(starts, c.starts);
  // The keys are used up: each ends at -offset, which is group 0 and so marks an entry as placed.
  // A caller that needs them later must keep a copy.
  EXPECT_EQ(keys, std::vector<int32>(static_cast<std::size_t>(m), -c.offset));
}

// In Offset, the keys 2, 0, 1, 0 plus 1 give the groups 3, 1, 2, 1. Group 1 takes places 1 and 2,
// group 2 place 3 and group 3 place 4, hence the starts 1, 3, 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowSort,
    ::testing::Values(
        // entries a1..a4 with keys 2, 1, 2, 1 come out a4, a2, a1, a3
        SortCase{"Interleaved", 2, 0, {2, 1, 2, 1}, {4, 2, 1, 3}, {1, 3}},
        SortCase{"AlreadySorted", 3, 0, {1, 1, 2, 3, 3}, {1, 2, 3, 4, 5}, {1, 3, 4}},
        // empty groups start where the next group starts, or at M+1
        SortCase{"EmptyGroups", 4, 0, {3, 1, 3}, {2, 1, 3}, {1, 2, 2, 4}},
        SortCase{"Offset", 3, 1, {2, 0, 1, 0}, {4, 2, 3, 1}, {1, 3, 4}}),
    [](const auto& c) { return c.param.name; });

// Off-diagonal permutation: rows given as (value, column) lists by input row.
struct PermCase {
  // rowOrder names the input row for each new position. colOrder does the same for columns, so a
  // column index is replaced by the position at which it is found there.
  const char* name;
  std::vector<std::vector<std::pair<float, int32>>> rows;
  std::vector<int32> rowOrder;
  std::vector<int32> colOrder;
  std::vector<float> values;  // expected, position order
  std::vector<int32> cols;
  std::vector<int32> rowlen;
};

void PrintTo(const PermCase& c, std::ostream* os) { *os << c.name; }

class OffDiagonalPermutation : public ::testing::TestWithParam<PermCase> {};

// The rows are laid end to end without gaps, which is the layout OFFPRM permutes in place, using
// rowlen to find where each row starts.
TEST_P(OffDiagonalPermutation, MovesWholeRowsAndRenumbersColumns) {
  const PermCase& c = GetParam();
  const auto n = static_cast<int32>(c.rows.size());
  std::vector<float> values;
  std::vector<int32> cols;
  std::vector<int32> rowlen;
  for (const auto& row : c.rows) {
    rowlen.push_back(static_cast<int32>(row.size()));
    for (const auto& [v, col] : row) {
      values.push_back(v);
      cols.push_back(col);
    }
  }
  const auto m = static_cast<int32>(values.size());
  // Both work arrays start at -5, so a routine that expected them zeroed would give wrong results
  // here.
  std::vector<int32> work(static_cast<std::size_t>(2 * n), -5);
  std::vector<int32> work2(static_cast<std::size_t>(m), -5);
  spmod2::OFFPRM(n, cols, values, m, rowlen, c.rowOrder, c.colOrder,
                 Span2<int32>(work.data(), n, 2), work2);
  EXPECT_EQ(values, c.values);
  EXPECT_EQ(cols, c.cols);
  EXPECT_EQ(rowlen, c.rowlen);
}

// In ThreeRowCycle, the row order 3, 1, 4, 2 turns the lengths 2, 1, 2, 0 into 2, 2, 0, 1. Column
// 1 stands second in the column order 3, 1, 2, 4 and column 2 third, so the columns 1, 2 of input
// row 3 become 2, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffDiagonalPermutation,
    ::testing::Values(
        PermCase{"Identity",
                 {{{1.0f, 2}}, {{2.0f, 1}, {3.0f, 2}}},
                 {1, 2},
                 {1, 2},
                 {1.0f, 2.0f, 3.0f},
                 {2, 1, 2},
                 {1, 2}},
        PermCase{"TwoRowsSwapped",
                 {{{1.0f, 1}}, {{2.0f, 1}, {3.0f, 2}}},
                 {2, 1},
                 {1, 2},
                 {2.0f, 3.0f, 1.0f},
                 {1, 2, 1},
                 {2, 1}},
        // block ends are negative; absolute values count
        PermCase{"NegativeOrders",
                 {{{1.0f, 1}}, {{2.0f, 1}, {3.0f, 2}}},
                 {-2, 1},
                 {-2, 1},
                 {2.0f, 3.0f, 1.0f},
                 {2, 1, 2},
                 {2, 1}},
        PermCase{"ThreeRowCycle",
                 {{{11.0f, 3}, {12.0f, 1}}, {{21.0f, 2}}, {{31.0f, 1}, {32.0f, 2}}, {}},
                 {3, 1, 4, 2},
                 {3, 1, 2, 4},
                 {31.0f, 32.0f, 11.0f, 12.0f, 21.0f},
                 {2, 3, 1, 2, 3},
                 {2, 2, 0, 1}}),
    [](const auto& c) { return c.param.name; });

// With no entries OFFPRM returns before it does anything. The row order 2, 1 would otherwise turn
// the lengths into 5, 3, and the work array would lose its fill of -5.
TEST(OffDiagonalPermutation, NoEntriesLeavesTheLengthsAlone) {
  std::vector<float> values{9.0f};
  std::vector<int32> cols{1};
  std::vector<int32> rowlen{3, 5};
  std::vector<int32> work(4, -5);
  std::vector<int32> work2(1, -5);
  spmod2::OFFPRM(2, cols, values, 0, rowlen, std::vector<int32>{2, 1},
                 std::vector<int32>{2, 1}, Span2<int32>(work.data(), 2, 2), work2);
  EXPECT_EQ(rowlen, (std::vector<int32>{3, 5}));
  EXPECT_EQ(work, std::vector<int32>(4, -5));
}

}  // namespace
