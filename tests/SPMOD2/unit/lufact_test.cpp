// LUFACT: argument checks, status codes and their lines, duplicates, the
// layout of the factors and what the state keeps.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "solver_support.hpp"
#include "terminal.hpp"

namespace {

using solvertest::blanks;
using solvertest::Entry;
using solvertest::Factorised;
using solvertest::int32;
using solvertest::SolverTest;
using spmod2::LUState;
namespace status = spmod2::status;

// The carriage return sends the cursor back to the line start. The text after it is 35 characters
// long and so covers exactly the 35 blanks that the messages begin with; on a terminal the reason
// then follows BECAUSE.
const std::string LUFACT_CLOSE = "\rERROR RETURN FROM LUFACT   BECAUSE \n";
// Follows the line that the failing routine printed itself, so a failure below LUFACT shows two
// lines. These strings are built from LUFACT_CLOSE and must stay after it, as initialisation runs
// in order of definition.
const std::string AFTER_BTFORM = blanks(35) + "ERROR RETURN FROM BTFORM" + LUFACT_CLOSE;
const std::string AFTER_BLFACT = blanks(35) + "ERROR RETURN FROM BLFACT" + LUFACT_CLOSE;

const std::vector<Entry> REGULAR{{1, 1, 2.0f}, {1, 2, 1.0f}, {2, 1, 4.0f}, {2, 2, 3.0f}};
// Row 2 is twice row 1: after the pivot 1 its last entry is 4 - 2 * 2 = 0. All positions are
// filled, so the fault is numerical and not structural.
const std::vector<Entry> SINGULAR{{1, 1, 1.0f}, {1, 2, 2.0f}, {2, 1, 2.0f}, {2, 2, 4.0f}};
// Row 2 has no entry, so at most one row can be matched to a column and the structural rank is 1.
const std::vector<Entry> EMPTY_ROW{{1, 1, 1.0f}, {1, 2, 2.0f}};
// Lower triangular, so block form finds two blocks of order 1 with (2,1) outside them. The LICN
// case needs this, because a single block has no off-diagonal part to store.
const std::vector<Entry> LOWER{{1, 1, 2.0f}, {2, 1, 1.0f}, {2, 2, 4.0f}};

struct StatusCase {
  const char* name;
  int32 N;
  int32 NZ;  // -1: the number of entries
  std::vector<Entry> entries;
  int32 LICN;
  int32 LIRN;
  // Changes the shared state before the factorisation. An empty function is skipped, since calling
  // it would throw std::bad_function_call.
  std::function<void(LUState&)> setup;
  int32 IFLAG;
  // The complete output, compared as one string, so blanks, carriage returns and the order of
  // lines all count.
  std::string shown;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class Status : public SolverTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(Status, IsReportedWithItsLines) {
  const StatusCase& c = GetParam();
  if (c.setup) c.setup(spmod2::LUSTATE());
  Factorised f(c.N, c.entries, c.LICN, c.LIRN);
  // Zero has to be passable as a real argument, which is why the mark for "use the number of
  // entries" is negative. NoEntries passes 0 although REGULAR has four entries.
  if (c.NZ >= 0) f.NZ = c.NZ;
  f.factor();
  EXPECT_EQ(f.IFLAG, c.IFLAG);
  EXPECT_EQ(f.shown, c.shown);
}

// Some cases differ in one setting on purpose. EMPTY_ROW is caught by BTFORM with block form on,
// by BLFACT with it off, and gives a warning status once ABORTSTRUCT is off. IndicesOutOfRange
// expects a line for both bad entries, so the scan goes on after the first.
INSTANTIATE_TEST_SUITE_P(
    Codes, Status,
    ::testing::Values(
        StatusCase{"Success", 2, -1, REGULAR, 10, 10, {}, status::OK, ""},
        StatusCase{"NzEqualToLicnAndLirn", 2, -1, REGULAR, 6, 4, {}, status::OK, ""},
        StatusCase{"StructurallySingularGoesOn", 2, -1, EMPTY_ROW, 10, 10,
                   [](LUState& s) { s.ABORTSTRUCT = false; },
                   status::STRUCT_SINGULAR_CONTINUED, ""},
        StatusCase{"NumericallySingularGoesOn", 2, -1, SINGULAR, 10, 10,
                   [](LUState& s) { s.ABORTNUMER = false; },
                   status::NUMER_SINGULAR_CONTINUED, ""},
        StatusCase{"StructurallySingularInBlockForm", 2, -1, EMPTY_ROW, 10, 10, {},
                   status::STRUCT_SINGULAR,
                   blanks(33) + "MATRIX IS STRUCTURALLY SINGULAR, RANK =      1\r"
                                "ERROR RETURN FROM BTFORM BECAUSE\n" + AFTER_BTFORM},
        StatusCase{"StructurallySingularInFactorisation", 2, -1, EMPTY_ROW, 10, 10,
                   [](LUState& s) { s.BLOCKFORM = false; }, status::STRUCT_SINGULAR,
                   "ERROR RETURN FROM BLFACT BECAUSE MATRIX IS STRUCTURALLY SINGULAR\n" +
                       AFTER_BLFACT},
        StatusCase{"NumericallySingular", 2, -1, SINGULAR, 10, 10, {}, status::NUMER_SINGULAR,
                   "ERROR RETURN FROM BLFACT BECAUSE MATRIX IS NUMERICALLY SINGULAR\n" +
                       AFTER_BLFACT},
        StatusCase{"LicnTooSmallForBlockForm", 2, -1, LOWER, 3, 3, {},
                   status::LICN_TOO_SMALL_FOR_BLOCKS,
                   blanks(33) + "LICN NOT BIG ENOUGH INCREASE BY      2\r"
                                "ERROR RETURN FROM BTFORM BECAUSE\n" + AFTER_BTFORM},
        StatusCase{"OrderZero", 0, -1, REGULAR, 10, 10, {}, status::N_OUT_OF_RANGE,
                   blanks(35) + "N OUT OF RANGE =          0" + LUFACT_CLOSE},
        StatusCase{"OrderNegative", -3, -1, REGULAR, 10, 10, {}, status::N_OUT_OF_RANGE,
                   blanks(35) + "N OUT OF RANGE =         -3" + LUFACT_CLOSE},
        StatusCase{"NoEntries", 2, 0, REGULAR, 10, 10, {}, status::NZ_NON_POSITIVE,
                   blanks(35) + "NZ NON POSITIVE =          0" + LUFACT_CLOSE},
        // the line shows LICN, not NZ
        StatusCase{"MoreEntriesThanLicn", 2, -1, REGULAR, 3, 10, {}, status::NZ_ABOVE_LICN,
                   blanks(35) + "LICN TOO SMALL =          3" + LUFACT_CLOSE},
        StatusCase{"MoreEntriesThanLirn", 2, -1, REGULAR, 10, 3, {}, status::NZ_ABOVE_LIRN,
                   blanks(35) + "LIRN TOO SMALL =          3" + LUFACT_CLOSE},
        StatusCase{"FirstFailedCheckWins", 0, 0, REGULAR, 0, 0, {}, status::N_OUT_OF_RANGE,
                   blanks(35) + "N OUT OF RANGE =          0" + LUFACT_CLOSE},
        StatusCase{"IndicesOutOfRange", 2, -1,
                   {{1, 1, 1.0f}, {0, 2, 2.5f}, {2, 2, 3.0f}, {1, 3, -4.0f}}, 10, 10, {},
                   status::INDICES_OUT_OF_RANGE,
                   testsupport::lines(
                       {"ERROR RETURN FROM LUFACT BECAUSE INDICES FOUND OUT OF RANGE",
                        "     2TH ELEMENT WITH VALUE   2.50000000000000E+00 IS OUT OF RANGE "
                        "WITH INDICES        0 ,       2",
                        "     4TH ELEMENT WITH VALUE  -4.00000000000000E+00 IS OUT OF RANGE "
                        "WITH INDICES        1 ,       3"})},
        StatusCase{"Duplicates", 2, -1,
                   {{1, 1, 2.0f}, {1, 2, 1.0f}, {2, 1, 4.0f}, {1, 2, 0.25f}, {2, 2, 3.0f}}, 10,
                   10, {}, status::DUPLICATES_SUMMED,
                   "DUPLICATE ELEMENT IN POSITION        1 ,       2 WITH VALUE "
                   "  2.50000000000000E-01\n"},
        StatusCase{"DuplicatesSilently", 2, -1,
                   {{1, 1, 2.0f}, {1, 2, 1.0f}, {2, 1, 4.0f}, {1, 2, 0.25f}, {2, 2, 3.0f}}, 10,
                   10,
                   [](LUState& s) { s.WARNUNIT = 0; }, status::DUPLICATES_SUMMED, ""},
        StatusCase{"SilentFailure", 0, -1, REGULAR, 10, 10, [](LUState& s) { s.ERRUNIT = 0; },
                   status::N_OUT_OF_RANGE, ""},
        StatusCase{"SilentIndexFailure", 2, -1, {{3, 1, 1.0f}}, 10, 10,
                   [](LUState& s) { s.ERRUNIT = 0; }, status::INDICES_OUT_OF_RANGE, ""}),
    [](const auto& c) { return c.param.name; });

using Factor = SolverTest;

// The check of N fails after the control settings have been copied but before any result is reset.
// ERRUNIT 0 therefore reaches BLOCKUNIT, while the marker values 11, 12 and 13 survive and the
// arrays stay as they were.
TEST_F(Factor, ArgumentFailureChangesOnlyTheCopies) {
  LUState& lu = spmod2::LUSTATE();
  lu.ABORTSTRUCT = false;
  lu.ERRUNIT = 0;
  lu.DIAGSTART = 11;
  lu.MINLICN = 12;
  lu.ORIGMAX = 13.0f;
  Factorised f(0, REGULAR, 10, 10);
  // A full copy taken before the call, so whole arrays can be compared with their contents on
  // entry.
  const Factorised before = f;
  f.factor();
  EXPECT_EQ(f.IFLAG, status::N_OUT_OF_RANGE);
  EXPECT_FALSE(lu.ABORTFLAG);
  EXPECT_EQ(lu.BLOCKUNIT, 0);
  EXPECT_EQ(lu.DIAGSTART, 11);
  EXPECT_EQ(lu.MINLICN, 12);
  EXPECT_EQ(lu.ORIGMAX, 13.0f);
  EXPECT_EQ(f.A, before.A);
  EXPECT_EQ(f.IRN, before.IRN);
  EXPECT_EQ(f.KEEPLU, before.KEEPLU);
}

// The entries come in row order 2, 3, 1, so a sort that had begun would show as a changed order.
// The index scan must finish before anything is moved, leaving the caller's data usable after this
// failure.
TEST_F(Factor, IndexFailureLeavesTheEntriesInPlace) {
  Factorised f(2, {{2, 2, 1.0f}, {3, 1, 2.0f}, {1, 1, 3.0f}}, 10, 10);
  const Factorised before = f;
  f.factor();
  EXPECT_EQ(f.IFLAG, status::INDICES_OUT_OF_RANGE);
  EXPECT_EQ(f.A, before.A);
  EXPECT_EQ(f.IRN, before.IRN);
  EXPECT_EQ(f.COLNUM, before.COLNUM);
}

// Two blocks: row 1 alone, rows 2 and 3 together; row 2's entry in column
// 1 lies outside the diagonal blocks.
TEST_F(Factor, LayoutOfTwoBlocks) {
  // Worked through: the pivot of block 2 is the 1 at (3,2), with 4 beside it. Row 2 gets the
  // multiplier -3, and its last entry becomes 1 + (-3)(4) = -11.
  const std::vector<Entry> m{{1, 1, 2.0f}, {2, 1, 1.0f}, {2, 2, 3.0f}, {2, 3, 1.0f},
                             {3, 2, 1.0f}, {3, 3, 4.0f}};
  Factorised f(3, m, 20, 20);
  f.factor();
  ASSERT_EQ(f.IFLAG, status::OK);
  const LUState& lu = spmod2::LUSTATE();
  // The off-diagonal entry (2,1) is stored first, at position 1, so the diagonal blocks begin at
  // position 2 and end at position 6.
  EXPECT_EQ(lu.DIAGSTART, 2);
  EXPECT_EQ(lu.DIAGEND, 6);
  EXPECT_EQ(f.values(), (std::vector<float>{1.0f, 2.0f, 1.0f, 4.0f, -3.0f, -11.0f}));
  EXPECT_EQ(f.columns(), (std::vector<int32>{1, 1, 2, 3, 2, 3}));
  // Counts the part inside the diagonal blocks. Row 2, now at position 3, has length 2 for -3 and
  // -11; its entry in column 1 is counted in OFFLEN instead.
  EXPECT_EQ(f.keep(1), (std::vector<int32>{1, 2, 2}));   // ROWLEN
  // The -1 closes the first block. Within block 2, row 3 was pivoted before row 2.
  EXPECT_EQ(f.keep(2), (std::vector<int32>{-1, 3, 2}));  // ROWPERM
  EXPECT_EQ(f.keep(3), (std::vector<int32>{1, 2, 3}));   // COLPERM
  EXPECT_EQ(f.keep(4), (std::vector<int32>{0, 0, 1}));   // LROWLEN
  EXPECT_EQ(f.keep(5), (std::vector<int32>{0, 0, 1}));   // OFFLEN
  // The first element is the growth estimate: the multiplier sum 3 times the largest U entry off
  // the pivots, 4, plus the largest original entry, 4, makes 16.
  EXPECT_EQ(f.W, (std::vector<float>{16.0f, 4.0f, 4.0f}));
  EXPECT_EQ(lu.STRUCTRANK, 3);
  EXPECT_EQ(lu.NUMBLOCKS, 2);
  EXPECT_EQ(lu.MAXBLOCK, 2);
  EXPECT_EQ(lu.RANKEST, 3);
  EXPECT_EQ(lu.ORIGMAX, 4.0f);
  // The magnitude of -11, which elimination produced; the largest entry of the matrix itself is 4.
  EXPECT_EQ(lu.FACTMAX, 11.0f);
  EXPECT_EQ(lu.MINLICN, 8);
  EXPECT_EQ(lu.MINLIRN, 6);
  EXPECT_EQ(lu.ICNCP, 0);
  EXPECT_EQ(lu.IRNCP, 0);
  EXPECT_EQ(lu.DROPCOUNT, 0);
  EXPECT_TRUE(lu.ABORTFLAG);
}

// A single block is marked by -1 in OFFLEN(1). That makes it differ from a first row that merely
// has no off-diagonal entries, for which the element is 0 as in LayoutOfTwoBlocks.
TEST_F(Factor, SingleBlockHasNoOffDiagonalPart) {
  Factorised f(2, REGULAR, 8, 8);
  f.factor();
  ASSERT_EQ(f.IFLAG, status::OK);
  EXPECT_EQ(spmod2::LUSTATE().DIAGSTART, 1);
  EXPECT_EQ(f.keep(5)[0], -1);
  EXPECT_EQ(f.values(), (std::vector<float>{2.0f, 1.0f, -2.0f, 1.0f}));
}

// This matrix would split into blocks, but with BLOCKFORM off it is factorised as one. The three
// block statistics are then not written, so a caller sees whatever an earlier call left there.
TEST_F(Factor, WithoutBlockFormTheBlockStatisticsStay) {
  LUState& lu = spmod2::LUSTATE();
  lu.BLOCKFORM = false;
  lu.STRUCTRANK = 7;
  lu.NUMBLOCKS = 8;
  lu.MAXBLOCK = 9;
  Factorised f(3, {{1, 1, 2.0f}, {2, 2, 3.0f}, {3, 3, 4.0f}, {3, 1, 1.0f}}, 10, 10);
  f.factor();
  ASSERT_EQ(f.IFLAG, status::OK);
  EXPECT_EQ(lu.STRUCTRANK, 7);
  EXPECT_EQ(lu.NUMBLOCKS, 8);
  EXPECT_EQ(lu.MAXBLOCK, 9);
  EXPECT_EQ(lu.DIAGSTART, 1);
  EXPECT_EQ(f.keep(5)[0], -1);
  // row 3 returns to the front of the list of count 1, before row 2
  EXPECT_EQ(f.keep(2), (std::vector<int32>{1, 3, 2}));
}

TEST_F(Factor, DuplicatesAreSummedIntoTheFirstKept) {
  // after the row sort, row 3 holds (3,3), then 2.0, then 1.0 for (3,4)
  Factorised f(4, {{1, 1, 1.0f}, {2, 2, 1.0f}, {3, 3, 1.0f}, {4, 4, 1.0f}, {3, 4, 1.0f},
                   {3, 4, 2.0f}},
               20, 20);
  f.factor();
  EXPECT_EQ(f.IFLAG, status::DUPLICATES_SUMMED);
  // The entry reported is the one merged away, with its own value 1.0, not the sum. The sort put
  // 2.0 first although it was given last.
  EXPECT_EQ(f.shown, "DUPLICATE ELEMENT IN POSITION        3 ,       4 WITH VALUE "
                     "  1.00000000000000E+00\n");
  // The largest entry takes the merged value 2 + 1 = 3 into account, not just the values passed
  // in.
  EXPECT_EQ(spmod2::LUSTATE().ORIGMAX, 3.0f);
  // the off-diagonal part holds the one merged entry
  EXPECT_EQ(spmod2::LUSTATE().DIAGSTART, 2);
  EXPECT_EQ(f.A[0], 3.0f);
  // Equation 3 reads x3 + 3 x4 = 4, so all ones is the answer. Had one of the duplicates been
  // lost, x3 would come out as 2 or 3.
  const std::vector<float> x = f.solve({1.0f, 1.0f, 4.0f, 1.0f}, 1);
  EXPECT_EQ(x, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

// The sum 1.0 - 1.0 is zero, yet the entry is kept: structure is decided by position and not by
// value. It still takes the first place of the off-diagonal part.
TEST_F(Factor, CancellingDuplicatesLeaveAZeroEntry) {
  Factorised f(2, {{1, 1, 0.5f}, {1, 2, 1.0f}, {1, 2, -1.0f}, {2, 2, 0.25f}}, 10, 10);
  spmod2::LUSTATE().WARNUNIT = 0;
  f.factor();
  EXPECT_EQ(f.IFLAG, status::DUPLICATES_SUMMED);
  // After merging, no entry exceeds 0.5, so 1.0 comes from a value seen before the pair was
  // summed. Both single values and sums enter this maximum.
  EXPECT_EQ(spmod2::LUSTATE().ORIGMAX, 1.0f);
  EXPECT_EQ(spmod2::LUSTATE().DIAGSTART, 2);
  EXPECT_EQ(f.A[0], 0.0f);
}

TEST_F(Factor, GrowthEstimateFillsW) {
  Factorised one(1, {{1, 1, -5.0f}}, 4, 4);
  // W is made longer than N so that a write past the first N elements would show.
  one.W.assign(2, -7.0f);  // W(2) lies beyond N
  one.factor();
  EXPECT_EQ(one.IFLAG, status::OK);
  // A matrix of order 1 has no multiplier and no U entry beside the pivot, so the growth product
  // is 0 and the magnitude of the single entry remains.
  EXPECT_EQ(one.W, (std::vector<float>{5.0f, -7.0f}));

  // Set after the first factorisation, which needs the estimate on. With it off, W keeps its
  // starting values of -7.
  spmod2::LUSTATE().GROWEST = false;
  Factorised none(2, REGULAR, 8, 8);
  none.factor();
  EXPECT_EQ(none.IFLAG, status::OK);
  EXPECT_EQ(none.W, std::vector<float>(2, -7.0f));
}

// TRACKBIG governs the largest value met during elimination. Switched off, it leaves the old 99 in
// FACTMAX, while ORIGMAX, the largest original entry, is still computed.
TEST_F(Factor, FactmaxIsKeptOnlyWhileTracking) {
  LUState& lu = spmod2::LUSTATE();
  lu.TRACKBIG = false;
  lu.FACTMAX = 99.0f;
  Factorised f(2, REGULAR, 8, 8);
  f.factor();
  EXPECT_EQ(f.IFLAG, status::OK);
  EXPECT_EQ(lu.FACTMAX, 99.0f);
  EXPECT_EQ(lu.ORIGMAX, 4.0f);
}

// Checks a freshly built object, not the shared state, so earlier settings made by other tests
// have no effect here. BLOCKUNIT starts equal to ERRUNIT, but ABORTFLAG starts false although
// ABORTSTRUCT is true; factorising copies the settings over.
TEST(SolverState, InitialValues) {
  const LUState s;
  EXPECT_EQ(s.ERRUNIT, 6);
  EXPECT_EQ(s.WARNUNIT, 6);
  EXPECT_TRUE(s.BLOCKFORM);
  EXPECT_TRUE(s.GROWEST);
  EXPECT_TRUE(s.ABORTSTRUCT);
  EXPECT_TRUE(s.ABORTNUMER);
  EXPECT_TRUE(s.TRACKBIG);
  EXPECT_FALSE(s.ABORTFLAG);
  EXPECT_EQ(s.NSEARCH, 32768);
  EXPECT_EQ(s.BLOCKUNIT, 6);
  for (int32 v : {s.IRNCP, s.ICNCP, s.MINLIRN, s.MINLICN, s.RANKEST, s.DIAGSTART, s.DIAGEND,
                  s.DROPCOUNT, s.STRUCTRANK, s.NUMBLOCKS, s.MAXBLOCK})
    EXPECT_EQ(v, 0);
  for (float v : {s.RESID, s.DROPTOL, s.ORIGMAX, s.FACTMAX}) EXPECT_EQ(v, 0.0f);
}

}  // namespace
