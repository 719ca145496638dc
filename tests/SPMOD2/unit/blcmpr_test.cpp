// BLCMPR: packing the used slots of a storage file toward its end.
#include <gtest/gtest.h>

#include <vector>

#include "solver_support.hpp"

namespace {

using solvertest::int32;
using solvertest::SolverTest;

struct CompressCase {
  const char* name;
  bool withValues;
  std::vector<int32> index;   // positions 1..
  std::vector<int32> starts;
  int32 first;
  int32 last;
  std::vector<int32> packedIndex;
  std::vector<float> packedValues;  // empty: values untouched
  std::vector<int32> newStarts;
  int32 newFirst;
};

void PrintTo(const CompressCase& c, std::ostream* os) { *os << c.name; }

class Compression : public SolverTest, public ::testing::WithParamInterface<CompressCase> {};

TEST_P(Compression, PacksSegmentsTowardTheEnd) {
  const CompressCase& c = GetParam();
  std::vector<int32> index = c.index;
  std::vector<float> values;
  for (std::size_t k = 0; k < index.size(); ++k) values.push_back(static_cast<float>(k + 1));
  const std::vector<float> before = values;
  std::vector<int32> starts = c.starts;
  int32 first = c.first;
  spmod2::BLCMPR(values, index, starts, static_cast<int32>(starts.size()), first, c.last,
                 c.withValues);

  EXPECT_EQ(index, c.packedIndex);
  EXPECT_EQ(values, c.packedValues.empty() ? before : c.packedValues);
  EXPECT_EQ(starts, c.newStarts);
  EXPECT_EQ(first, c.newFirst);
  const spmod2::BLState& st = spmod2::BLSTATE();
  EXPECT_EQ(st.ICNCP, c.withValues ? 1 : 0);
  EXPECT_EQ(st.IRNCP, c.withValues ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Compression,
    ::testing::Values(
        // positions 1 and 2 keep their old values; start 0 is ignored
        CompressCase{"ColumnFile", false, {7, 0, 5, 8, 0, 9}, {1, 3, 6, 0}, 1, 6,
                     {7, 0, 7, 5, 8, 9}, {}, {3, 4, 6, 0}, 3},
        CompressCase{"RowFileMovesValues", true, {7, 0, 5, 8, 0, 9}, {1, 3, 6, 0}, 1, 6,
                     {7, 0, 7, 5, 8, 9}, {1.0f, 2.0f, 1.0f, 3.0f, 4.0f, 6.0f}, {3, 4, 6, 0}, 3},
        CompressCase{"NothingFree", true, {4, 5, 6}, {1, 3}, 1, 3, {4, 5, 6},
                     {1.0f, 2.0f, 3.0f}, {1, 3}, 1},
        // a start at a free slot keeps that slot in the packed part
        CompressCase{"StartAtFreeSlot", false, {5, 0, 0, 6}, {1, 3, 4}, 1, 4, {5, 5, 0, 6}, {},
                     {2, 3, 4}, 2},
        // only the region from the first active position is touched
        CompressCase{"Region", false, {3, 0, 4, 0, 5, 9}, {3, 5}, 3, 5, {3, 0, 4, 4, 5, 9}, {},
                     {4, 5}, 4},
        CompressCase{"AllFree", false, {0, 0}, {0}, 1, 2, {0, 0}, {}, {0}, 3}),
    [](const auto& c) { return c.param.name; });

}  // namespace
