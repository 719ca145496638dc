// BLFACT: pivot search, elimination, singular blocks, failures and the final
// layout of the factors.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "solver_support.hpp"
#include "terminal.hpp"

namespace {

using solvertest::int32;
using solvertest::SolverTest;
namespace status = spmod2::status;
using Row = std::vector<std::pair<int32, float>>;  // (column, value) in storage order

// Filler for output and work arrays. An element that still holds -77 after a call was not written,
// which is how the column links are checked further down.
constexpr int32 UNTOUCHED = -77;

// The arguments of one BLFACT call: rows stored one after another up to
// LICN, blocks ending at the given rows, both permutations the identity.
struct Blocks {
  int32 N;
  int32 LICN;
  int32 LIRN;
  std::vector<float> A;
  std::vector<int32> COLNUM;
  std::vector<int32> ROWLEN;
  std::vector<int32> LROWLEN;
  std::vector<int32> ROWPERM;
  std::vector<int32> COLPERM;
  std::vector<int32> IRN;
  std::vector<std::vector<int32>> work;  // COLLEN .. COLSTART
  // Both bounds are 1-based positions. DIAGEND changes meaning over a call: before run() it is
  // where the stored rows begin, after a successful one it is the last position of the factors.
  int32 DIAGSTART = 1;
  int32 DIAGEND = 0;
  int32 IFLAG = 99;
  float U = 0.1f;
  std::string shown;

  // Stores the rows against the end of the LICN positions and leaves the front free for the
  // factors, which grow from DIAGSTART. blockEnds names the last row of each block but the final
  // one, which ends at row N, so a single block passes an empty list.
  Blocks(const std::vector<Row>& rows, const std::vector<int32>& blockEnds, int32 licn,
         int32 lirn)
      : N(static_cast<int32>(rows.size())),
        LICN(licn),
        LIRN(lirn),
        A(static_cast<std::size_t>(licn), 0.0f),
        COLNUM(static_cast<std::size_t>(licn), 0),
        ROWLEN(rows.size()),
        LROWLEN(rows.size(), UNTOUCHED),
        ROWPERM(rows.size()),
        COLPERM(rows.size()),
        IRN(static_cast<std::size_t>(lirn), UNTOUCHED),
        work(8, std::vector<int32>(rows.size(), UNTOUCHED)) {
    int32 count = 0;
    for (const Row& r : rows) count += static_cast<int32>(r.size());
    // With LICN 8 and 4 entries the rows take positions 5 to 8 and DIAGEND becomes 5. With 9
    // entries and LICN 9 it becomes 1 and no position is free. A LICN below the entry count wraps
    // the index around, and at() throws.
    DIAGEND = licn - count + 1;
    std::size_t pos = static_cast<std::size_t>(DIAGEND - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ROWLEN[i] = static_cast<int32>(rows[i].size());
      ROWPERM[i] = static_cast<int32>(i) + 1;
      COLPERM[i] = static_cast<int32>(i) + 1;
      for (const auto& [col, val] : rows[i]) {
        COLNUM.at(pos) = col;
        A.at(pos) = val;
        ++pos;
      }
    }
    // A negative ROWPERM element marks the last row of a block. With six rows, {1, 2, 4} gives -1,
    // -2, 3, -4, 5, 6: the blocks are row 1, row 2, rows 3 to 4 and rows 5 to 6.
    for (int32 e : blockEnds) ROWPERM[static_cast<std::size_t>(e - 1)] = -e;
  }

  // BLFACT works in place on these members, so an object serves one run. State such as NSEARCH or
  // DROPTOL has to be set before this call, and the text is copied while the terminal object still
  // exists.
  void run() {
    testsupport::FakeTerminal term;
    spmod2::BLFACT(N, COLNUM, A, LICN, ROWLEN, LROWLEN, DIAGSTART, DIAGEND, ROWPERM, COLPERM,
                   IRN, LIRN, work[0], work[1], work[2], work[3], work[4], work[5], work[6],
                   work[7], U, IFLAG);
    shown = term.output();
  }
  // Meaningful after a successful run, when DIAGEND is the inclusive end: 1 and 4 select A[0] to
  // A[3]. The braces pick the iterator-range constructor, because iterators do not convert to
  // float.
  std::vector<float> factorValues() const {
    return {A.begin() + DIAGSTART - 1, A.begin() + DIAGEND};
  }
  std::vector<int32> factorColumns() const {
    return {COLNUM.begin() + DIAGSTART - 1, COLNUM.begin() + DIAGEND};
  }
};

// The order-2 block: row 1 holds 2 (column 1), 1 (column 2); row 2 holds
// 4 (column 1), 3 (column 2), at positions 5 to 8.
Blocks orderTwo(int32 lirn = 4) { return Blocks({{{1, 2.0f}, {2, 1.0f}}, {{1, 4.0f}, {2, 3.0f}}}, {}, 8, lirn); }

using Factorisation = SolverTest;

// The pivot 2 at (1,1) gives row 2 the multiplier -4/2 = -2, stored with its sign reversed so that
// elimination adds: 3 + (-2)(1) = 1. The factors are therefore 2, 1 for row 1 and -2, 1 for row 2.
TEST_F(Factorisation, OrderTwoBlock) {
  Blocks b = orderTwo();
  ASSERT_EQ(b.DIAGEND, 5);
  b.run();
  EXPECT_EQ(b.IFLAG, status::OK);
  EXPECT_EQ(b.DIAGEND, 4);
  EXPECT_EQ(b.factorValues(), (std::vector<float>{2.0f, 1.0f, -2.0f, 1.0f}));
  EXPECT_EQ(b.factorColumns(), (std::vector<int32>{1, 2, 1, 2}));
  EXPECT_EQ(b.ROWLEN, (std::vector<int32>{2, 2}));
  // LROWLEN counts the multipliers at the front of a row, and ROWLEN counts them together with the
  // U part. Row 2 has length 2, of which 1 is a multiplier, so its pivot is the second entry.
  EXPECT_EQ(b.LROWLEN, (std::vector<int32>{0, 1}));
  EXPECT_EQ(b.ROWPERM, (std::vector<int32>{1, 2}));
  EXPECT_EQ(b.COLPERM, (std::vector<int32>{1, 2}));
  const spmod2::BLState& st = spmod2::BLSTATE();
  EXPECT_EQ(st.RANKEST, 2);
  EXPECT_EQ(st.MINLICN, 6);
  EXPECT_EQ(st.MINLIRN, 4);
  EXPECT_EQ(st.ICNCP, 0);
  EXPECT_EQ(st.IRNCP, 0);
  EXPECT_EQ(st.FACTMAX, 2.0f);  // from 0.0: the pivots 2 and 1, the multiplier -2
  EXPECT_EQ(b.shown, "");
}

// NSEARCH 2 is not above N + 1 = 3, so the pivot search runs without linked column lists. The
// factors must match those of OrderTwoBlock, while both link arrays keep their filler.
TEST_F(Factorisation, WithoutColumnListsTheLinksStayUntouched) {
  spmod2::BLSTATE().NSEARCH = 2;
  Blocks b = orderTwo();
  b.run();
  EXPECT_EQ(b.IFLAG, status::OK);
  EXPECT_EQ(b.factorValues(), (std::vector<float>{2.0f, 1.0f, -2.0f, 1.0f}));
  EXPECT_EQ(b.factorColumns(), (std::vector<int32>{1, 2, 1, 2}));
  EXPECT_EQ(b.work[4], std::vector<int32>(2, UNTOUCHED));  // COLPREV
  EXPECT_EQ(b.work[5], std::vector<int32>(2, UNTOUCHED));  // COLNEXT
}

struct ThresholdCase {
  float given;
  std::uint32_t used;  // bit pattern
};

// GoogleTest finds this overload by argument-dependent lookup and prints the value in failure
// messages. Without it the struct would appear as raw bytes.
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.given; }

class Threshold : public SolverTest, public ::testing::WithParamInterface<ThresholdCase> {};

// U is both input and output: the caller gets back the threshold that was really used. A value
// above the range becomes one just under 1.0f, a negative one becomes zero, and 0.5 passes through
// unchanged.
TEST_P(Threshold, IsLimitedAndWrittenBack) {
  Blocks b = orderTwo();
  b.U = GetParam().given;
  b.run();
  // Comparing bits is stricter than comparing floats: -0.0f equals 0.0f under ==, but its pattern
  // differs from 0x00000000.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(b.U), GetParam().used);
  EXPECT_EQ(b.IFLAG, status::OK);
}

INSTANTIATE_TEST_SUITE_P(Cases, Threshold,
                         ::testing::Values(ThresholdCase{1.5f, 0x3F7FF972u},
                                           ThresholdCase{-0.2f, 0x00000000u},
                                           ThresholdCase{0.5f, 0x3F000000u}),
                         [](const ::testing::TestParamInfo<ThresholdCase>& i) {
                           // Test names may hold letters, digits and underscores, so the dot and
                           // minus sign of a number such as -0.2 cannot go in as they are.
                           return "Given" + solvertest::numberName(i.param.given);
                         });

// Rows 3 and 5 have the lowest count (2), every column has count 3.
struct PivotCase {
  const char* name;
  float U;
  // Compared with N + 1, which is 6 for the matrix below: 32768 selects the search that stops at
  // the first acceptable entry, 6 the one that weighs ratios.
  int32 NSEARCH;
  int32 column;  // of the first pivot, in row 3
};

void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }

class FirstPivot : public SolverTest, public ::testing::WithParamInterface<PivotCase> {};

// In row 3 the entries are 1 and 2, so column 1 has the ratio 1/2 = 0.5 to the largest entry of
// its row and column 2 has 1. U = 0.1 accepts column 1, U = 0.6 rejects it. The ratio is taken
// along the row: within column 1 all entries are equal and none would fail.
TEST_P(FirstPivot, IsTakenFromTheFirstRowOfLowestCount) {
  const PivotCase& c = GetParam();
  spmod2::BLSTATE().NSEARCH = c.NSEARCH;
  // Both rows of count 2 meet columns of count 3, so their four entries cost the same and the
  // order of the search or the ratio has to decide. Changing an entry's position would alter these
  // counts.
  Blocks b({{{1, 1.0f}, {2, 1.0f}, {3, 1.0f}, {5, 1.0f}},
            {{1, 1.0f}, {3, 1.0f}, {4, 1.0f}, {5, 1.0f}},
            {{1, 1.0f}, {2, 2.0f}},
            {{2, 1.0f}, {4, 1.0f}, {5, 1.0f}},
            {{3, 1.0f}, {4, 1.0f}}},
           {}, 40, 40);
  b.U = c.U;
  b.run();
  ASSERT_EQ(b.IFLAG, status::OK);
  // Element k of each permutation names the original row or column that went to position k, so
  // element 0 describes the first pivot.
  EXPECT_EQ(b.ROWPERM[0], 3);
  EXPECT_EQ(b.COLPERM[0], c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPivot,
    ::testing::Values(
        // the first entry that passes; a later one of the same cost does not replace it
        PivotCase{"FirstPassingEntry", 0.1f, 32768, 1},
        PivotCase{"ThresholdRejectsTheFirst", 0.6f, 32768, 2},
        // with NSEARCH <= N + 1 a larger ratio at the same cost wins
        PivotCase{"RatioBreaksTies", 0.1f, 6, 2}),
    [](const auto& c) { return c.param.name; });

struct SingularCase {
  const char* name;
  std::vector<Row> rows;
  std::vector<int32> blockEnds;
  int32 LICN;
  int32 IFLAG;
  // Equals the order less the number of negative COLPERM elements. RowLeftWithMultipliers has
  // order 3 and one negative element, hence rank 2.
  int32 RANKEST;
  std::vector<float> values;
  // Column numbers are pivot positions, not original columns. In SignAtThePosition the entries of
  // original column 2 are stored as column 1, because that column was pivoted first.
  std::vector<int32> columns;
  // Indexed by position after pivoting, as are LROWLEN and the permutations. A row without entries
  // keeps its position with length 0, so the values of later rows follow directly.
  std::vector<int32> ROWLEN;
  std::vector<int32> LROWLEN;
  // The sign here means the end of a block, whereas in COLPERM it means a singular position. The
  // two are independent: BlockAfterSingularBlock has -2 at position 2 here and -1 at position 2
  // there.
  std::vector<int32> ROWPERM;
  std::vector<int32> COLPERM;
};

void PrintTo(const SingularCase& c, std::ostream* os) { *os << c.name; }

class SingularBlock : public SolverTest, public ::testing::WithParamInterface<SingularCase> {};

// With both abort flags off, a singular block is completed instead of ending the call. The status
// is then a warning, the whole factor layout is valid, and nothing is printed. Comparison of the
// values is exact, since the small whole numbers used give exact quotients.
TEST_P(SingularBlock, GoesOnWhenNotAskedToStop) {
  const SingularCase& c = GetParam();
  spmod2::BLSTATE().ABORTSTRUCT = false;
  spmod2::BLSTATE().ABORTNUMER = false;
  Blocks b(c.rows, c.blockEnds, c.LICN, c.LICN);
  b.run();
  EXPECT_EQ(b.IFLAG, c.IFLAG);
  EXPECT_EQ(spmod2::BLSTATE().RANKEST, c.RANKEST);
  EXPECT_EQ(b.factorValues(), c.values);
  EXPECT_EQ(b.factorColumns(), c.columns);
  EXPECT_EQ(b.ROWLEN, c.ROWLEN);
  EXPECT_EQ(b.LROWLEN, c.LROWLEN);
  EXPECT_EQ(b.ROWPERM, c.ROWPERM);
  EXPECT_EQ(b.COLPERM, c.COLPERM);
  EXPECT_EQ(b.shown, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingularBlock,
    ::testing::Values(
        // zero pivots from pass 2; multipliers and new entries are zeros
        SingularCase{"OnlyZeros",
                     {{{1, 0.0f}, {2, 0.0f}}, {{1, 0.0f}, {2, 0.0f}}},
                     {}, 10, status::NUMER_SINGULAR_CONTINUED, 0,
                     {0.0f, 0.0f, 0.0f, 0.0f}, {1, 2, 1, 2}, {2, 2}, {0, 1}, {1, 2}, {-1, -2}},
        // row 2 is left with its multiplier only and takes the last position
        SingularCase{"RowLeftWithMultipliers",
                     {{{1, 2.0f}}, {{1, 4.0f}}, {{1, 6.0f}, {2, 1.0f}, {3, 5.0f}}},
                     {}, 10, status::STRUCT_SINGULAR_CONTINUED, 2,
                     {2.0f, -3.0f, 1.0f, 5.0f, -2.0f}, {1, 1, 2, 3, 1}, {1, 3, 1}, {0, 1, 1},
                     {1, 3, 2}, {1, 2, -3}},
        // column 1 is empty and takes position 2: the sign marks position 2
        SingularCase{"SignAtThePosition",
                     {{{2, 3.0f}}, {{2, 6.0f}}},
                     {}, 6, status::STRUCT_SINGULAR_CONTINUED, 1,
                     {3.0f, -2.0f}, {1, 1}, {1, 1}, {0, 1}, {1, 2}, {2, -1}},
        SingularCase{"EmptyOneByOne",
                     {{{1, 5.0f}}, {}},
                     {1}, 4, status::STRUCT_SINGULAR_CONTINUED, 1,
                     {5.0f}, {1}, {1, 0}, {0, 0}, {-1, 2}, {1, -2}},
        SingularCase{"ZeroOneByOne",
                     {{{1, 0.0f}}, {{2, 3.0f}}},
                     {1}, 4, status::NUMER_SINGULAR_CONTINUED, 1,
                     {0.0f, 3.0f}, {1, 2}, {1, 1}, {0, 0}, {-1, 2}, {-1, 2}},
        // the next block starts where its rows are, after a singular block
        SingularCase{"BlockAfterSingularBlock",
                     {{{2, 3.0f}}, {{2, 6.0f}}, {{3, 5.0f}}},
                     {2}, 8, status::STRUCT_SINGULAR_CONTINUED, 2,
                     {3.0f, -2.0f, 5.0f}, {1, 1, 3}, {1, 1, 1}, {0, 1, 0}, {1, -2, 3},
                     {2, -1, 3}},
        // structurally singular after numerically singular keeps
        // NUMER_SINGULAR_CONTINUED
        SingularCase{"BothKinds",
                     {{{1, 0.0f}}, {}},
                     {1}, 4, status::NUMER_SINGULAR_CONTINUED, 0,
                     {0.0f}, {1}, {1, 0}, {0, 0}, {-1, 2}, {-1, -2}}),
    [](const auto& c) { return c.param.name; });

// Expected state after a call that ends early. The factor arrays are left out of the comparison
// because DIAGEND does not mark their end in this case.
struct AbortCase {
  const char* name;
  std::vector<Row> rows;
  std::vector<int32> blockEnds;
  int32 LICN;
  int32 IFLAG;
  int32 DIAGEND;  // ACTSTART as it stood
  const char* shown;
};

void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.name; }

class Abort : public SolverTest, public ::testing::WithParamInterface<AbortCase> {};

// The abort flags are not touched here, so the cases depend on the fixture starting with both
// switched on.
TEST_P(Abort, StopsWithItsMessage) {
  const AbortCase& c = GetParam();
  Blocks b(c.rows, c.blockEnds, c.LICN, c.LICN);
  b.run();
  EXPECT_EQ(b.IFLAG, c.IFLAG);
  // The position moves past finished blocks. In ZeroOneByOne the rows begin at 1 and the first
  // block uses one entry, which gives 2. In EmptyOneByOne the only entry is at 3, which gives 4,
  // one past LICN.
  EXPECT_EQ(b.DIAGEND, c.DIAGEND);
  EXPECT_EQ(b.shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Abort,
    ::testing::Values(
        AbortCase{"ZeroOneByOne", {{{1, 3.0f}}, {{2, 0.0f}}}, {1}, 2, status::NUMER_SINGULAR, 2,
                  "ERROR RETURN FROM BLFACT BECAUSE MATRIX IS NUMERICALLY SINGULAR\n"},
        AbortCase{"ZeroStep", {{{1, 0.0f}, {2, 0.0f}}, {{1, 0.0f}, {2, 0.0f}}}, {}, 8,
                  status::NUMER_SINGULAR, 5,
                  "ERROR RETURN FROM BLFACT BECAUSE MATRIX IS NUMERICALLY SINGULAR\n"},
        AbortCase{"EmptyOneByOne", {{{1, 5.0f}}, {}}, {1}, 3, status::STRUCT_SINGULAR, 4,
                  "ERROR RETURN FROM BLFACT BECAUSE MATRIX IS STRUCTURALLY SINGULAR\n"},
        AbortCase{"NoPivotLeft",
                  {{{1, 2.0f}}, {{1, 4.0f}}, {{1, 6.0f}, {2, 1.0f}, {3, 5.0f}}}, {}, 10,
                  status::STRUCT_SINGULAR, 6,
                  "ERROR RETURN FROM BLFACT BECAUSE MATRIX IS STRUCTURALLY SINGULAR\n"}),
    [](const auto& c) { return c.param.name; });

// The column file needs one place for each of the block's 4 entries, and LIRN is 3. The check
// fails before the first pivot, hence stage 0, an unmoved DIAGEND and a MINLIRN that names the
// size needed.
TEST_F(Factorisation, BlockLargerThanTheColumnFileFailsAtStageZero) {
  Blocks b = orderTwo(3);
  b.run();
  EXPECT_EQ(b.IFLAG, status::LIRN_TOO_SMALL);
  EXPECT_EQ(b.DIAGEND, 5);
  EXPECT_EQ(spmod2::BLSTATE().MINLIRN, 4);
  EXPECT_EQ(b.shown, testsupport::lines({
                         "ERROR RETURN FROM BLFACT BECAUSE LIRN NOT BIG ENOUGH",
                         "AT STAGE     0 IN BLOCK     1 WITH FIRST ROW     1 AND LAST ROW     2",
                         "TO CONTINUE SET LIRN TO AT LEAST        4",
                     }));
}

// The nine entries fill LICN completely, so block 3 can go on only by giving up the finished
// factors. Its 3 entries still fit LIRN 3, but the 4 of the last block do not.
TEST_F(Factorisation, StageZeroAfterARestartGivesMinusSix) {
  // two blocks of order 1, a block of 3 entries that needs the factor area
  // given up, then a block of 4 entries with LIRN 3
  Blocks b({{{1, 1.0f}}, {{2, 1.0f}}, {{3, 2.0f}, {4, 1.0f}}, {{3, 1.0f}},
            {{5, 1.0f}, {6, 2.0f}}, {{5, 3.0f}, {6, 4.0f}}},
           {1, 2, 4}, 9, 3);
  b.run();
  // The earlier loss of the factors already showed LICN to be short, so the later LIRN failure
  // reports both. Without that restart the same shortage gives LIRN_TOO_SMALL.
  EXPECT_EQ(b.IFLAG, status::LIRN_AND_LICN_TOO_SMALL);
  EXPECT_EQ(spmod2::BLSTATE().MINLIRN, 4);
  EXPECT_EQ(b.shown, testsupport::lines({
                         "LU DECOMPOSITION DESTROYED TO CREATE MORE SPACE",
                         "ERROR RETURN FROM BLFACT LIRN AND LICN TOO SMALL",
                         "AT STAGE     0 IN BLOCK     4 WITH FIRST ROW     5 AND LAST ROW     6",
                         "TO CONTINUE SET LIRN TO AT LEAST        4",
                     }));
}

// Unit 0 suppresses the message but not the failure: the status is the same as with output
// switched on.
TEST_F(Factorisation, SilentOnUnitZero) {
  spmod2::BLSTATE().ERRUNIT = 0;
  Blocks b = orderTwo(3);
  b.run();
  EXPECT_EQ(b.IFLAG, status::LIRN_TOO_SMALL);
  EXPECT_EQ(b.shown, "");
}

TEST_F(Factorisation, DropsSmallEntriesAndKeepsTheListsTrue) {
  // the first pivot is (1,3); row 3's update of column 2 cancels, so its
  // small entry in column 4, outside the pivot row, goes too
  spmod2::BLSTATE().DROPTOL = 0.5f;
  // Row 3 is deliberately out of column order, since the inner lists give storage order. LICN and
  // LIRN of 40 leave ample space, so no compression or restart disturbs the count of dropped
  // entries.
  Blocks b({{{1, 2.0f}, {2, 1.0f}, {3, 1.0f}}, {{1, 4.0f}, {2, 2.0f}, {3, 3.0f}, {4, 1.0f}},
            {{2, 1.0f}, {3, 1.0f}, {1, 1.0f}, {4, 0.1f}}, {{4, 3.0f}, {1, 1.0f}, {2, 1.0f}}},
           {}, 40, 40);
  b.run();
  EXPECT_EQ(b.IFLAG, status::OK);
  EXPECT_EQ(b.ROWPERM[0], 1);
  EXPECT_EQ(b.COLPERM[0], 3);
  // The multiplier for row 3 is -1. Column 2 becomes 1 - 1 = 0 and column 4 stays at 0.1, both
  // below 0.5, while column 1 becomes 1 - 2 = -1 and is kept.
  EXPECT_EQ(spmod2::BLSTATE().DROPCOUNT, 2);
  // Dropping entries must not cost a pivot: what is left of row 3 still supplies one through its
  // -1.
  EXPECT_EQ(spmod2::BLSTATE().RANKEST, 4);
  // every stored column is a pivot position of its block
  for (int32 c : b.factorColumns()) {
    EXPECT_GE(c, 1);
    EXPECT_LE(c, 4);
  }
}

}  // namespace
