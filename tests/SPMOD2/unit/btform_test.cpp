// BTFORM with TRANSW and STRCMW: block lower triangular form.
#include <gtest/gtest.h>

#include <vector>

#include "solver_support.hpp"
#include "terminal.hpp"

namespace {

using solvertest::blanks;
using solvertest::int32;
using solvertest::SolverTest;
using spmod2::Span2;
using Row = std::vector<std::pair<int32, float>>;  // (column, value) in storage order

// The arrays of one BTFORM call: rows stored one after another from 1.
struct Blocked {
  int32 N;
  int32 LICN;
  std::vector<float> A;
  std::vector<int32> COLNUM;
  std::vector<int32> ROWLEN;
  std::vector<int32> ROWPERM;
  std::vector<int32> COLPERM;
  // Counted by input row, while ROWLEN after the run is counted by row position. The two must not
  // be added up without going through ROWPERM.
  std::vector<int32> OFFLEN;
  std::vector<int32> work5;
  std::vector<int32> work2;
  // On success this is the first position after the off-diagonal part. A negative value reports a
  // failure instead: -1 for a structurally singular matrix, -2 for too small a LICN.
  int32 DIAGSTART = 0;
  int32 DIAGEND = 0;
  std::string shown;

  // The rows start at position 1 and the free slots follow them. BTFORM needs these slots to move
  // the diagonal part to the end of the file. Rows with more than licn entries make at() throw.
  Blocked(const std::vector<Row>& rows, int32 licn)
      : N(static_cast<int32>(rows.size())),
        LICN(licn),
        A(static_cast<std::size_t>(licn), 0.0f),
        COLNUM(static_cast<std::size_t>(licn), 0),
        ROWLEN(rows.size()),
        ROWPERM(rows.size()),
        COLPERM(rows.size()),
        OFFLEN(rows.size()),
        work5(5 * rows.size()),
        work2(2 * rows.size()) {
    std::size_t pos = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      ROWLEN[r] = static_cast<int32>(rows[r].size());
      for (const auto& [col, val] : rows[r]) {
        COLNUM.at(pos) = col;
        A.at(pos) = val;
        ++pos;
      }
    }
  }

  // The two work vectors are passed as arrays of N rows with 5 and 2 columns, so their sizes must
  // stay tied to N. ROWLEN and the entries are changed in place, so an object is used for one run.
  void run() {
    testsupport::FakeTerminal term;
    spmod2::BTFORM(N, COLNUM, A, LICN, ROWLEN, DIAGSTART, DIAGEND, ROWPERM, COLPERM, OFFLEN,
                   Span2<int32>(work5.data(), N, 5), Span2<int32>(work2.data(), N, 2));
    shown = term.output();
  }
  // The diagonal part reaches to LICN, so its start, a position counted from 1, is enough to cut
  // it out.
  std::vector<float> valuesFrom(int32 pos) const { return {A.begin() + pos - 1, A.end()}; }
  std::vector<int32> columnsFrom(int32 pos) const {
    return {COLNUM.begin() + pos - 1, COLNUM.end()};
  }
};

using BlockForm = SolverTest;

// All three entries are diagonal, so they start at 5 - 3 + 1 = 3 and the off-diagonal part is
// empty, which leaves DIAGSTART at 1. Rows 1 and 2 are negative because each ends a block; the
// last block has no mark.
TEST_F(BlockForm, DiagonalMatrixGivesBlocksOfOrderOne) {
  Blocked b({{{1, 1.0f}}, {{2, 2.0f}}, {{3, 3.0f}}}, 5);
  b.run();
  const spmod2::LUState& lu = spmod2::LUSTATE();
  EXPECT_EQ(lu.STRUCTRANK, 3);
  EXPECT_EQ(lu.NUMBLOCKS, 3);
  EXPECT_EQ(lu.MAXBLOCK, 1);
  EXPECT_EQ(b.DIAGSTART, 1);
  EXPECT_EQ(b.DIAGEND, 3);
  EXPECT_EQ(b.ROWPERM, (std::vector<int32>{-1, -2, 3}));
  EXPECT_EQ(b.COLPERM, (std::vector<int32>{1, 2, 3}));
  EXPECT_EQ(b.ROWLEN, (std::vector<int32>{1, 1, 1}));
  EXPECT_EQ(b.OFFLEN, (std::vector<int32>{0, 0, 0}));
  EXPECT_EQ(b.valuesFrom(3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(b.columnsFrom(3), (std::vector<int32>{1, 2, 3}));
  EXPECT_EQ(b.shown, "");
}

TEST_F(BlockForm, UpperTriangularMatrixIsReversed) {
  Blocked b({{{1, 1.0f}, {2, 2.0f}, {3, 3.0f}}, {{2, 4.0f}, {3, 5.0f}}, {{3, 6.0f}}}, 10);
  b.run();
  EXPECT_EQ(spmod2::LUSTATE().NUMBLOCKS, 3);
  EXPECT_EQ(b.COLPERM, (std::vector<int32>{3, 2, 1}));
  // Row 3 has only its diagonal entry and must come first, for in block lower form a row may refer
  // only to its own and earlier blocks. The three other entries fill positions 1 to 3, and the
  // three diagonal ones start at 10 - 3 + 1 = 8.
  EXPECT_EQ(b.ROWPERM, (std::vector<int32>{-3, -2, 1}));
  // off-diagonal part: input row order, input columns
  EXPECT_EQ(b.DIAGSTART, 4);
  EXPECT_EQ(std::vector<float>(b.A.begin(), b.A.begin() + 3), (std::vector<float>{2, 3, 5}));
  EXPECT_EQ(std::vector<int32>(b.COLNUM.begin(), b.COLNUM.begin() + 3),
            (std::vector<int32>{2, 3, 3}));
  EXPECT_EQ(b.OFFLEN, (std::vector<int32>{2, 1, 0}));
  // diagonal part: by row position, column positions
  EXPECT_EQ(b.DIAGEND, 8);
  EXPECT_EQ(b.valuesFrom(8), (std::vector<float>{6.0f, 4.0f, 1.0f}));
  EXPECT_EQ(b.columnsFrom(8), (std::vector<int32>{1, 2, 3}));
  EXPECT_EQ(b.ROWLEN, (std::vector<int32>{1, 1, 1}));
}

TEST_F(BlockForm, OneBlockKeepsTheInputOrder) {
  // the transversal gives column 2 to row 1, but one block keeps the identity
  Blocked b({{{2, 1.0f}, {1, 2.0f}}, {{1, 3.0f}, {2, 4.0f}}}, 6);
  b.run();
  const spmod2::LUState& lu = spmod2::LUSTATE();
  EXPECT_EQ(lu.NUMBLOCKS, 1);
  EXPECT_EQ(lu.MAXBLOCK, 2);
  EXPECT_EQ(b.ROWPERM, (std::vector<int32>{1, 2}));
  EXPECT_EQ(b.COLPERM, (std::vector<int32>{1, 2}));
  // With one block there is no off-diagonal part. The first element is -1, which no count of
  // entries can be, so it tells this case apart.
  EXPECT_EQ(b.OFFLEN, (std::vector<int32>{-1, 2}));
  EXPECT_EQ(b.ROWLEN, (std::vector<int32>{2, 2}));
  EXPECT_EQ(b.DIAGSTART, 1);
  EXPECT_EQ(b.DIAGEND, 3);
  EXPECT_EQ(b.valuesFrom(3), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
  EXPECT_EQ(b.columnsFrom(3), (std::vector<int32>{2, 1, 1, 2}));
}

// Four entries with LICN 4 start at 4 - 4 + 1 = 1, so the rows stay where they are. One block
// needs no free slot because nothing is split off.
TEST_F(BlockForm, OneBlockFitsWhenLicnIsTheNumberOfEntries) {
  Blocked b({{{1, 1.0f}, {2, 2.0f}}, {{1, 3.0f}, {2, 4.0f}}}, 4);
  b.run();
  EXPECT_EQ(b.DIAGSTART, 1);
  EXPECT_EQ(b.DIAGEND, 1);
  EXPECT_EQ(b.valuesFrom(1), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
}

// The matrix is lower triangular with two blocks, and splitting it needs room beyond its three
// entries. In the message a carriage return puts the second text over the first: it has 32
// characters and the 33 blanks leave one between the two parts.
TEST_F(BlockForm, TwoBlocksDoNotFitWhenLicnIsTheNumberOfEntries) {
  Blocked b({{{1, 2.0f}}, {{1, 1.0f}, {2, 4.0f}}}, 3);
  b.run();
  EXPECT_EQ(b.DIAGSTART, -2);
  EXPECT_EQ(b.shown, blanks(33) + "LICN NOT BIG ENOUGH INCREASE BY      2\r"
                                  "ERROR RETURN FROM BTFORM BECAUSE\n");
}

// Row 2 is empty, so only one row can be matched with a column and the rank is 1. The flag makes
// this an error, reported through DIAGSTART.
TEST_F(BlockForm, StructurallySingularStopsWhenAsked) {
  spmod2::LUSTATE().ABORTFLAG = true;
  Blocked b({{{1, 1.0f}, {2, 2.0f}}, {}}, 4);
  b.run();
  EXPECT_EQ(spmod2::LUSTATE().STRUCTRANK, 1);
  EXPECT_EQ(b.DIAGSTART, -1);
  EXPECT_EQ(b.shown, blanks(33) + "MATRIX IS STRUCTURALLY SINGULAR, RANK =      1\r"
                                  "ERROR RETURN FROM BTFORM BECAUSE\n");
}

TEST_F(BlockForm, StructurallySingularGoesOnOtherwise) {
  spmod2::LUSTATE().ABORTFLAG = false;
  spmod2::LUSTATE().BLOCKUNIT = 0;
  Blocked b({{{1, 1.0f}, {2, 2.0f}}, {}}, 4);
  b.run();
  const spmod2::LUState& lu = spmod2::LUSTATE();
  EXPECT_EQ(lu.STRUCTRANK, 1);
  // Row 1 takes column 1, which leaves column 2 for the empty row. Row 1 also has an entry in
  // column 2, so the block of row 2 has to come first. By position the diagonal lengths are 0 and
  // 1; by input row the off-diagonal lengths are 1 and 0.
  EXPECT_EQ(lu.NUMBLOCKS, 2);
  // the empty row 2 was given column 2; its block comes first
  EXPECT_EQ(b.ROWPERM, (std::vector<int32>{-2, 1}));
  EXPECT_EQ(b.COLPERM, (std::vector<int32>{2, 1}));
  EXPECT_EQ(b.ROWLEN, (std::vector<int32>{0, 1}));
  EXPECT_EQ(b.OFFLEN, (std::vector<int32>{1, 0}));
  EXPECT_EQ(b.shown, "");
}

// TRANSW on rows given as column lists.
struct MatchCase {
  const char* name;
  std::vector<std::vector<int32>> rows;
  // Element j is the row given to column j. In Cheap row 1 takes column 3, row 2 column 1 and row
  // 3 column 2, which reads 2, 3, 1.
  std::vector<int32> match;
  int32 rank;
  bool searched;  // a depth-first search took place
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class Transversal : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Transversal, MatchesColumnsToRows) {
  const MatchCase& c = GetParam();
  const auto n = static_cast<int32>(c.rows.size());
  std::vector<int32> cols;
  std::vector<int32> starts;
  std::vector<int32> lens;
  for (const auto& r : c.rows) {
    // The start is taken before the columns are added, so it points to the first of them, counted
    // from 1. The rows of LongerPath give starts 1, 3, 5 and lengths 2, 2, 1.
    starts.push_back(static_cast<int32>(cols.size()) + 1);
    lens.push_back(static_cast<int32>(r.size()));
    cols.insert(cols.end(), r.begin(), r.end());
  }
  // An empty last row would start one position past the stored columns. The extra element keeps
  // that start inside the array.
  cols.push_back(0);
  std::vector<int32> match(c.rows.size());
  std::vector<int32> path(c.rows.size());
  std::vector<int32> cheap(c.rows.size());
  std::vector<int32> stamp(c.rows.size());
  std::vector<int32> scan(c.rows.size());
  int32 rank = -1;
  spmod2::TRANSW(n, cols, static_cast<int32>(cols.size()), starts, lens, match, rank, path, cheap,
                 stamp, scan);
  // In AugmentingPath row 1 takes column 1, the only one row 2 has, so row 1 moves to column 2. In
  // Completed row 4 finds column 1 taken and nowhere to move its owner; the rank stays 2, and the
  // free columns 2 and 4 get rows 1 and 4.
  EXPECT_EQ(match, c.match);
  EXPECT_EQ(rank, c.rank);
  // A search leaves marks in stamp, so an array of zeros shows that every row was matched without
  // one.
  EXPECT_EQ(stamp != std::vector<int32>(c.rows.size(), 0), c.searched);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Transversal,
    ::testing::Values(
        // every row takes the first free column in its storage order
        MatchCase{"Cheap", {{3, 1}, {1, 2}, {2, 3}}, {2, 3, 1}, 3, false},
        MatchCase{"AugmentingPath", {{1, 2}, {1}}, {2, 1}, 2, true},
        MatchCase{"LongerPath", {{1, 2}, {1, 3}, {1}}, {3, 1, 2}, 3, true},
        // free columns get the free rows in ascending order
        MatchCase{"Completed", {{}, {1}, {3}, {1}}, {2, 1, 3, 4}, 2, true}),
    [](const auto& c) { return c.param.name; });

// Node 4 has an edge to node 1, so the component of 1, 2 and 3 must be placed before it. The third
// component starts at position 5.
TEST(StrongComponents, OrdersComponentsSoThatEdgesPointBack) {
  // 1 -> 2 -> 3 -> 1 is one component, 4 -> 1 comes after it, 5 alone
  const std::vector<std::vector<int32>> edges{{2}, {3}, {1}, {1, 4}, {5}};
  std::vector<int32> cols;
  std::vector<int32> starts;
  std::vector<int32> lens;
  for (const auto& e : edges) {
    starts.push_back(static_cast<int32>(cols.size()) + 1);
    lens.push_back(static_cast<int32>(e.size()));
    cols.insert(cols.end(), e.begin(), e.end());
  }
  std::vector<int32> order(5);
  std::vector<int32> blockStarts(5);
  // The work array has three columns of five. The second, at indexes 5 to 9, gives the position of
  // each node. Here order only swaps 1 and 3, which is its own inverse, so both lists read the
  // same.
  std::vector<int32> work(15);
  int32 count = 0;
  spmod2::STRCMP(5, cols, static_cast<int32>(cols.size()), starts, lens, order, blockStarts,
                 count, Span2<int32>(work.data(), 5, 3));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(order, (std::vector<int32>{3, 2, 1, 4, 5}));
  // Only the first count elements are starts of components, so the rest of the array is not
  // compared.
  EXPECT_EQ(std::vector<int32>(blockStarts.begin(), blockStarts.begin() + 3),
            (std::vector<int32>{1, 4, 5}));
  // the number array is the inverse of order
  EXPECT_EQ(std::vector<int32>(work.begin() + 5, work.begin() + 10),
            (std::vector<int32>{3, 2, 1, 4, 5}));
}

}  // namespace
