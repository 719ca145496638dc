// Stage 4: the factorisation, the block ends, the refusal of any status but
// 0, and the blocks UVAL, SLVS and LUFC of the LU file.
#include <gtest/gtest.h>

#include <algorithm>

#include "lu_file.hpp"
#include "spmod2/spmod2.hpp"
#include "stage_run.hpp"
#include "stages.hpp"

namespace stagetest {
namespace {

// The count shown after the factorisation is the solver's DIAGEND, not the NZ that stage 3
// reported. Callers read it from the solver state after the stage has run.
std::string factorisedLines(int32 diagend) {
  return lines({" After LU decomposition by the", "  sparse matrix routines, the total number of",
                withInt("   nonzero entries in the left hand side matrix is: ", diagend)});
}

using Stage4 = StageRun;

TEST_F(Stage4, FactorsBlockEndsAndLUFileOfTheExample) {
  const Plan plan = examplePlan();
  // With this option the factors are written to a file of their own as well, which the second half
  // of the test reads back.
  prepare(plan, savingLU());
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  ASSERT_EQ(drumo::stage3(*run), drumo::Flow::Next);
  // Drops the lines of stages 2 and 3, so the comparison below covers stage 4 alone.
  shown();
  ASSERT_EQ(drumo::stage4(*run), drumo::Flow::Next);
  const spmod2::LUState& lu = spmod2::LUSTATE();
  EXPECT_EQ(shown(), lines({"", " BEGIN STAGE 4.", "  "}) + factorisedLines(lu.DIAGEND) +
                         lines({"", " Retained LU (.LU4) file called:  keep.LU4", "  ", "",
                                " END OF STAGE 4."}));

  // six blocks: prices with wage and cpi, outputs with gdp and consumption, four of order 1
  ASSERT_EQ(run->lu.nblkend, 6);
  std::vector<int32> orders;
  // BLKEND holds the last row of each block, so a block starts one after the end of the one
  // before. The step sets first from block b before b moves on; the other way round it would read
  // the end of the wrong block. Ends of 5 and 10 would give the second block the order 10 - 6 + 1
  // = 5.
  for (int32 b = 1, first = 1; b <= run->lu.nblkend; first = run->lu.BLKEND(b) + 1, ++b)
    orders.push_back(run->lu.BLKEND(b) - first + 1);
  // Sorted because the test fixes the sizes of the blocks and not the order in which the solver
  // puts them.
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, (std::vector<int32>{1, 1, 1, 1, 5, 5}));
  EXPECT_EQ(run->lu.BLKEND(6), 14);

  // the LU file: closed, kept, its blocks as the factorisation left them
  EXPECT_FALSE(run->open.saved.isOpen());
  // Read only after the unit is known to be closed, so that the file is complete.
  const LUFile f = readLU(file(LU_FILE));
  EXPECT_EQ(f.labels, (std::vector<std::string>{"CREI", "MODL", "VARS", "OREX", "ORND", "UVAL",
                                                "SLVS", "LUFC"}));
  EXPECT_EQ(f.U, plan.U);
  const files::SlvsRecord& s = f.slvs;
  EXPECT_EQ(s.IFLAG, spmod2::status::OK);
  EXPECT_EQ(s.STRUCTRANK, 14);
  EXPECT_TRUE(s.ABORTFLAG);
  EXPECT_EQ(s.NUMBLOCKS, 6);
  EXPECT_EQ(s.MAXBLOCK, 5);
  EXPECT_EQ(s.DIAGSTART, lu.DIAGSTART);
  EXPECT_EQ(s.DIAGEND, lu.DIAGEND);
  // The record of a run that made its own factors holds the capacities of the work arrays, not the
  // space they used.
  EXPECT_EQ(s.LIRN, 4000);
  EXPECT_EQ(s.LICN, 7500);
  EXPECT_EQ(s.IRNCP, lu.IRNCP);
  EXPECT_EQ(s.ICNCP, lu.ICNCP);
  EXPECT_EQ(s.NZ, 52);
  EXPECT_EQ(s.U, plan.U);
  EXPECT_EQ(s.W1, run->lu.W(1));
  EXPECT_EQ(s.MINLIRN, lu.MINLIRN);
  EXPECT_EQ(s.MINLICN, lu.MINLICN);
  EXPECT_TRUE(s.TRACKBIG);
  EXPECT_EQ(s.ORIGMAX, 1.2f);
  EXPECT_EQ(s.FACTMAX, lu.FACTMAX);
  // BLKEND(1) is the first element behind data(), so the range from data() to data() + 6 covers
  // blocks 1 to 6.
  EXPECT_EQ(f.blkend, std::vector<int32>(run->lu.BLKEND.data(), run->lu.BLKEND.data() + 6));
  EXPECT_EQ(f.diagstart, lu.DIAGSTART);
  // A and COLNUM are saved as far as DIAGEND, the end of the factors; what lies beyond in the
  // arrays is not part of the file.
  EXPECT_EQ(f.A, std::vector<float>(run->matrix.A.data(), run->matrix.A.data() + lu.DIAGEND));
  EXPECT_EQ(f.COLNUM,
            std::vector<int32>(run->matrix.COLNUM.data(), run->matrix.COLNUM.data() + lu.DIAGEND));
  // KEEPLU has five integers for each of the 14 rows, W one value for each.
  EXPECT_EQ(f.KEEPLU, std::vector<int32>(run->lu.KEEPLU.data(), run->lu.KEEPLU.data() + 5 * 14));
  EXPECT_EQ(f.W, std::vector<float>(run->lu.W.data(), run->lu.W.data() + 14));
  // The expected bytes are composed from values read out of this same file, so this line proves
  // the layout and not the numbers. The comparisons with the run above are needed for those.
  EXPECT_EQ(fileBytes(file(LU_FILE)), luBytes(plan, f));
}

TEST_F(Stage4, IrreducibleLeftHandSideIsOneBlock) {
  Plan p;
  p.model = modelOf("ONEBLOCK", 1, "An irreducible pair", {{"x", 2}, {"s", 1}},
                    {{{2.0f, "x(1)"}, {1.0f, "x(2)"}, {1.0f, "s"}}, {{1.0f, "x(1)"}, {3.0f, "x(2)"}}});
  p.exogenous = "s";
  // Without the option to save, neither the line naming an LU file nor the file itself may appear.
  prepare(p);
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  ASSERT_EQ(drumo::stage3(*run), drumo::Flow::Next);
  shown();
  ASSERT_EQ(drumo::stage4(*run), drumo::Flow::Next);
  EXPECT_EQ(shown(), lines({"", " BEGIN STAGE 4.", "  "}) +
                         factorisedLines(spmod2::LUSTATE().DIAGEND) +
                         lines({"", " END OF STAGE 4."}));
  ASSERT_EQ(run->lu.nblkend, 1);
  // Each unknown occurs in both equations, so the pair can't be split and the single block ends at
  // row 2, the order of the matrix.
  EXPECT_EQ(run->lu.BLKEND(1), 2);
  EXPECT_FALSE(fs::exists(file(LU_FILE)));
}

// nx is the length of x and must equal the number of equations, so that the left-hand side is
// square.
struct RefusedCase {
  std::string name;
  std::vector<Equation> equations;  // in x(2) or x(3) and s
  int32 nx;
  int32 iflag;
};

class Stage4Refused : public StageRun, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Stage4Refused, AnyStatusButZeroEndsTheRunAndDeletesTheFiles) {
  Plan p;
  p.model = modelOf("REFUSED", 1, "A left-hand side the solver refuses",
                    {{"x", GetParam().nx}, {"s", 1}}, GetParam().equations);
  p.exogenous = "s";
  p.shocked = "s";
  p.shocks = {1.0f};
  p.indExogenous = "s";
  p.indEndogenous = "x";
  // Saving is switched on and a column is retained, so all three output files exist by the time
  // the solver refuses, and their deletion can be checked.
  prepare(p, savingLU());
  // Kept to show at the end that the clean-up leaves the input file as it was.
  const std::string before = fileBytes(file("model.EQ4"));
  const std::string out = runStages();
  const std::size_t at = out.find(" After LU decomposition by the\n");
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.substr(at),
            factorisedLines(spmod2::LUSTATE().DIAGEND) +
                lines({" **** ERROR .Correct solution ", "      cannot be obtained from LUFACT",
                       withInt(" After call to LUFACT, IFLAG = ", GetParam().iflag), "",
                       " (ERROR RETURN FROM ROUTINE: DRUMO )", " (E--PROBLEM DETECTED IN LUFACT)",
                       "", "Incomplete .SL4 file deleted.", "Incomplete .LU4 file deleted."}));
  EXPECT_EQ(run->lu.IFLAG, GetParam().iflag);
  EXPECT_FALSE(fs::exists(file(SOLUTION_FILE)));
  EXPECT_FALSE(fs::exists(file(LU_FILE)));
  EXPECT_FALSE(fs::exists(file(SCRATCH_FILE)));
  EXPECT_EQ(fileBytes(file("model.EQ4")), before);
}

// All three pass the zero tests of stage 3. In the first, equations 2 and 3 both hold x(1) alone,
// so three rows can't be matched with three columns. In the second the pattern is full, but
// elimination gives 2 - 2 * 1 = 0. In the third the two entries of x(1) add up to 1.5 and the
// matrix could be solved, yet the status isn't 0 and the run ends all the same.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Stage4Refused,
    ::testing::Values(
        RefusedCase{"structurally_singular",
                    {{{1.0f, "x(1)"}, {1.0f, "x(2)"}, {1.0f, "x(3)"}, {1.0f, "s"}},
                     {{1.0f, "x(1)"}},
                     {{2.0f, "x(1)"}}},
                    3, spmod2::status::STRUCT_SINGULAR},
        RefusedCase{"numerically_singular",
                    {{{1.0f, "x(1)"}, {1.0f, "x(2)"}, {1.0f, "s"}}, {{2.0f, "x(1)"}, {2.0f, "x(2)"}}},
                    2, spmod2::status::NUMER_SINGULAR},
        RefusedCase{"duplicate_entries",
                    {{{1.0f, "x(1)"}, {0.5f, "x(1)"}, {1.0f, "s"}}, {{1.0f, "x(2)"}}},
                    2, spmod2::status::DUPLICATES_SUMMED}),
    CaseName());

}  // namespace
}  // namespace stagetest
