// The row update of an elimination step, in the form the processor selects
// (or the library's, in the plain build): which entries change, the rounding
// of a + m x u, the marks left on the pivot row, what it reports, and the
// two walks over the row giving the same answer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "rowupdate.hpp"
#include "scan.hpp"

namespace {

using std::int32_t;

struct Entry {
  int32_t col;
  float val;
};

// The pivot at position 1 (column 1), the pivot row's other entries after
// it, then the row to update; columns outside the pivot row are marked
// with a positive COLPERM.
struct Files {
  std::vector<float> A;
  std::vector<int32_t> COLNUM;
  std::vector<int32_t> COLPERM;
  std::vector<int32_t> keys;
  int32_t L = 0;
  int32_t s = 0;
  int32_t e = 0;

  Files(int32_t N, const std::vector<Entry>& pivotRow, const std::vector<Entry>& row)
      : COLPERM(static_cast<std::size_t>(N), 1) {
    A.push_back(1.0f);
    COLNUM.push_back(1);
    for (const Entry& u : pivotRow) {
      A.push_back(u.val);
      COLNUM.push_back(u.col);
      L += 1;
      COLPERM[static_cast<std::size_t>(u.col - 1)] = -L;
      keys.push_back(u.col);
    }
    s = L + 2;
    for (const Entry& a : row) {
      A.push_back(a.val);
      COLNUM.push_back(a.col);
    }
    e = static_cast<int32_t>(A.size());
  }

  // the update with multiplier m; searched: with the pivot row's columns as
  // keys (a long row is then searched for them)
  spmod2::RowUpdate update(float m, bool searched, float droptol = 0.0f, bool track = true,
                           float big = 0.0f) {
    const auto N = static_cast<int32_t>(COLPERM.size());
    spmod2::RowUpdate r{A.data(), COLNUM.data(), COLPERM.data(), N,     e, 1, L,
                        searched ? keys.data() : nullptr,         droptol, track, big};
    spmod2::updateRowEntries(r, s, e, m);
    return r;
  }

  std::vector<float> rowValues() const { return {A.begin() + (s - 1), A.end()}; }
  std::vector<int32_t> pivotColumns() const {
    return {COLNUM.begin() + 1, COLNUM.begin() + (L + 1)};
  }
};

TEST(RowUpdate, ChangesTheEntriesInThePivotRowsColumnsOnly) {
  for (const bool searched : {false, true}) {
    // the pivot row holds 4, 6 and 7; the row holds 4 and 6, not 7
    Files f(8, {{4, 2.0f}, {6, -1.0f}, {7, 3.0f}}, {{3, 5.0f}, {6, 1.0f}, {2, 7.0f}, {4, 0.5f}});
    const spmod2::RowUpdate r = f.update(0.5f, searched, 0.0f, true, 1.0f);
    EXPECT_EQ(f.rowValues(), (std::vector<float>{5.0f, 0.5f, 7.0f, 1.5f}));
    // the entries met are marked; the one left for fill-in is not
    EXPECT_EQ(f.pivotColumns(), (std::vector<int32_t>{-4, -6, 7}));
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(r.big, 1.5f);
    EXPECT_FALSE(r.small);
  }
}

TEST(RowUpdate, RoundsTheProductAndTheSumOnce) {
  // (1 + 2^-12)^2 - 1 = 2^-11 + 2^-24: a rounded product would lose 2^-24
  const float m = 1.0f + std::ldexp(1.0f, -12);
  const float want = std::ldexp(1.0f, -11) + std::ldexp(1.0f, -24);
  std::vector<Entry> longRow;
  for (int32_t c = 2; c <= 40; ++c) longRow.push_back({c, c == 33 ? -1.0f : 0.25f});
  for (const bool searched : {false, true}) {
    Files shortRow(40, {{33, m}}, {{33, -1.0f}});
    shortRow.update(m, searched);
    EXPECT_EQ(shortRow.rowValues()[0], want);
    Files f(40, {{33, m}}, longRow);
    f.update(m, searched);
    EXPECT_EQ(f.rowValues()[31], want);
  }
}

TEST(RowUpdate, ReportsSmallMagnitudesAndTheBiggestOnlyWhenTracking) {
  Files f(4, {{2, 1.0f}, {3, 1.0f}}, {{2, -0.875f}, {3, 8.0f}});
  const spmod2::RowUpdate r = f.update(1.0f, false, 0.25f, false, 2.0f);
  EXPECT_EQ(f.rowValues(), (std::vector<float>{0.125f, 9.0f}));
  EXPECT_TRUE(r.small);
  EXPECT_EQ(r.big, 2.0f);
  // exactly the tolerance is not small
  Files g(4, {{2, 1.0f}}, {{2, -0.75f}});
  EXPECT_FALSE(g.update(1.0f, false, 0.25f).small);
}

// A long row with few pivot-row columns is searched for them; the answer is
// the walk's, wherever they stand and however many the row holds.
TEST(RowUpdate, TheSearchAndTheWalkAgree) {
  const std::vector<Entry> pivotRow{{5, 1.5f}, {17, -2.0f}, {150, 0.75f}};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::vector<Entry> row;
    std::uint32_t h = seed;
    for (int32_t c = 2; c <= 200; ++c) {
      h = h * 1664525u + 1013904223u;
      const auto v = static_cast<float>(static_cast<int32_t>(h >> 20) % 97) / 8.0f;
      if ((h >> 28) < 9) row.push_back({c, v});
    }
    ASSERT_GT(row.size(), 16 * pivotRow.size());
    Files walked(200, pivotRow, row);
    Files searched = walked;
    const spmod2::RowUpdate a = walked.update(-0.3f, false);
    const spmod2::RowUpdate b = searched.update(-0.3f, true);
    EXPECT_EQ(walked.A, searched.A) << "seed " << seed;
    EXPECT_EQ(walked.COLNUM, searched.COLNUM) << "seed " << seed;
    EXPECT_EQ(a.updated, b.updated) << "seed " << seed;
    EXPECT_EQ(a.big, b.big) << "seed " << seed;
  }
}

TEST(RowUpdate, AColumnOutsideTheFilesEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int32_t col : {0, 5}) {
    Files f(4, {{2, 1.0f}}, {{3, 1.0f}, {col, 1.0f}});
    EXPECT_EXIT(f.update(1.0f, false), ::testing::ExitedWithCode(4), "RUN ENDED") << col;
  }
}

}  // namespace
