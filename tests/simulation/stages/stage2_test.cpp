// Stage 2: the shocked columns scaled in place, the cumulative right-hand
// side, the scratch file of the individually-retained columns and the two
// totals.
#include <gtest/gtest.h>

#include "files/files.hpp"
#include "stage_run.hpp"
#include "stages.hpp"

namespace stagetest {
namespace {

// Builds the whole transcript expected of stage 2, so a test that compares it with shown() also
// fails on an extra or misplaced line. The warning, if given, comes straight after the heading,
// and the line on the cumulative side appears only when one was asked for; both totals are printed
// in every case, zero included.
std::string stage2Lines(bool cumulative, int32 individual, int32 shocked,
                        std::string_view warning = "") {
  std::string s = lines({"", " BEGIN STAGE 2.", "  "});
  if (!warning.empty()) s += lines({warning});
  if (cumulative) s += lines({" Cumulative right hand side formed."});
  return s + lines({withInt(" Total number of individual right hand sides retained is: ", individual),
                    withInt(" Total number of components shocked is: ", shocked), "",
                    " END OF STAGE 2."});
}

// One record group of the scratch file, composed by hand: the key record
// and the two plain headed arrays.
std::string scratchGroup(int32 var, int32 comp, const std::vector<std::pair<int32, float>>& entries) {
  const auto n = static_cast<int32>(entries.size());
  // Both records open with 1, n, n and are filled in one pass, so the k-th value belongs to the
  // k-th row. Without entries they hold just the heading 1, 0, 0, which is what a retained column
  // with no entries must leave behind.
  eq4::Record values, rows;
  values.integer(1).integer(n).integer(n);
  rows.integer(1).integer(n).integer(n);
  for (const auto& [row, value] : entries) {
    values.real(value);
    rows.integer(row);
  }
  return eq4::escapedRecord(eq4::Record().integer(var).integer(comp).data) +
         eq4::escapedRecord(values.data) + eq4::escapedRecord(rows.data);
}

// The single byte that stands once before the first group. The cast is needed because 0xFC is an
// int beyond the range of a signed char.
const std::string HEADER(1, static_cast<char>(0xFC));

// The scratch file's bytes, once stage 2 has left it open.
std::string scratchBytes(StageRun& t) {
  // The unit is closed before the file is read, so that records still held in a buffer are in the
  // bytes compared. The test for an open unit lets this be called when nothing was retained or the
  // unit is already closed.
  if (plat::isOpen(drumo::SCRATCH_UNIT)) {
    EXPECT_EQ(plat::closeUnit(drumo::SCRATCH_UNIT, false), 0);
  }
  return fileBytes(t.file(SCRATCH_FILE));
}

using Stage2 = StageRun;

TEST_F(Stage2, ScalesShockedColumnsSumsThemAndKeepsTheRetainedOnes) {
  prepare(examplePlan());
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  // Four components are shocked, techchange(1) to (3) and govspend, but three columns are
  // retained: techchange(2) goes into the cumulative sum without a group in the scratch file.
  EXPECT_EQ(shown(), stage2Lines(true, 3, 4));

  // techchange(k) has 1.0 in rows k and 10 + k, govspend -0.05, -0.1, -0.3 in rows 6 to 8
  EXPECT_EQ(scratchBytes(*this),
            HEADER + scratchGroup(9, 1, {{1, 2.0f}, {11, 2.0f}}) +
                scratchGroup(9, 3, {{3, -1.0f}, {13, -1.0f}}) +
                scratchGroup(10, 1, {{6, -0.05f * 4}, {7, -0.1f * 4}, {8, -0.3f * 4}}));
  EXPECT_TRUE(run->open.scratch.isOpen());

  // the negated row sums of the scaled columns; other columns unchanged
  const std::vector<float> cum = {-2.0f, -0.5f, 1.0f, 0.0f, 0.0f, 0.2f, 0.4f,
                                  1.2f,  0.0f,  0.0f, -2.0f, -0.5f, 1.0f, 0.0f};
  // The matrix side counts rows from 1, the vector from 0. Row 2 is -(0.5 * 1.0) = -0.5, from the
  // column that is not retained; row 6 is -(4 * -0.05) = 0.2.
  for (int32 r = 1; r <= 14; ++r) EXPECT_FLOAT_EQ(run->shocks.CUMRHS(r), cum[r - 1]) << "row " << r;
  // Columns 1 to 14 are endogenous, 15 to 17 techchange, 18 govspend and 19 wageshift. The last is
  // exogenous but not shocked, so its first entry must still be -1.0, as the first endogenous
  // entry must still be 1.0.
  const int32 wageshift = run->matrix.COLPTR(19);
  EXPECT_EQ(run->matrix.A(wageshift), -1.0f);
  EXPECT_EQ(run->matrix.A(run->matrix.COLPTR(1)), 1.0f);
}

// An empty list switches its output off; individual is the number of columns the scratch file is
// then expected to hold.
struct FlagCase {
  std::string name;
  std::string indExogenous;
  std::string cumEndogenous;
  int32 individual;
};

class Stage2Flags : public StageRun, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(Stage2Flags, ScratchFileAndCumulativeSumOnlyWhenWanted) {
  Plan p = examplePlan();
  p.indExogenous = GetParam().indExogenous;
  // The two individual lists are set or left empty together, so a case names the exogenous one
  // alone.
  p.indEndogenous = p.indExogenous.empty() ? "" : "gdp";
  p.cumEndogenous = GetParam().cumEndogenous;
  prepare(p);
  // A value no sum here yields, put in beforehand. Without a cumulative side row 1 must still be
  // 7.0; with one it must be -2.0 and not 7.0 - 2.0 = 5.0, which shows that the sum starts from
  // zero.
  for (int32 r = 1; r <= 14; ++r) run->shocks.CUMRHS(r) = 7.0f;
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  const bool cumulative = !p.cumEndogenous.empty();
  EXPECT_EQ(shown(), stage2Lines(cumulative, GetParam().individual, 4));
  // With nothing retained the scratch file is not even created, so later stages can't count on it
  // being there.
  EXPECT_EQ(fs::exists(file(SCRATCH_FILE)), GetParam().individual > 0);
  EXPECT_EQ(run->open.scratch.isOpen(), GetParam().individual > 0);
  EXPECT_EQ(run->shocks.CUMRHS(1), cumulative ? -2.0f : 7.0f);
  EXPECT_EQ(run->matrix.A(run->matrix.COLPTR(18)), -0.05f * 4) << "govspend scaled in every case";
}

// The same four components are shocked in each case. Only the retained columns differ in number:
// one for govspend, three for techchange taken whole.
INSTANTIATE_TEST_SUITE_P(
    Flags, Stage2Flags,
    ::testing::Values(FlagCase{"neither", "", "", 0}, FlagCase{"individual_only", "govspend", "", 1},
                      FlagCase{"cumulative_only", "", "cpi", 0},
                      FlagCase{"both", "techchange", "cpi", 3}),
    CaseName());

// x(2) endogenous, s(2) exogenous; s(2) has no entries.
Plan emptyColumnPlan() {
  Plan p;
  p.model = modelOf("EMPTYCOL", 1, "An exogenous column without entries", {{"x", 2}, {"s", 2}},
                    {{{1.0f, "x(1)"}, {1.0f, "s(1)"}}, {{1.0f, "x(2)"}, {-1.0f, "x(1)"}}});
  p.exogenous = "s";
  p.shocked = "s";
  p.shocks = {3.0f, 5.0f};
  // Only component 2 is retained, the one that no equation names. Its shock of 5.0 has nothing to
  // scale, so the group written for it has a key and two empty arrays.
  p.indExogenous = "s:2";
  p.indEndogenous = "x";
  p.cumEndogenous = "x";
  return p;
}

// Ten endogenous variables of 50 components and s(2): 3500 entries in the
// endogenous columns, 500 in s(1), none in s(2): 4000 in all, the capacity of IRN.
Plan fullPlan() {
  std::vector<Equation> eqs(500);
  std::vector<eq4::Variable> vars;
  for (int v = 1; v <= 10; ++v) vars.push_back({"x" + std::to_string(v), 50});
  vars.push_back({"s", 2});
  for (int j = 0; j < 500; ++j) {
    // Turns the running number j, from 0, into a component: j = 50 gives x2(1) and j = 499 gives
    // x10(50).
    const std::string comp = "x" + std::to_string(j / 50 + 1) + "(" + std::to_string(j % 50 + 1) + ")";
    // Column j gets seven entries, in its own equation and the six after it, wrapping at the end:
    // j = 498 goes to equations 498, 499 and 0 to 4. Each equation thus names seven different
    // components, and 500 * 7 = 3500.
    for (int t = 0; t < 7; ++t) eqs[static_cast<std::size_t>((j + t) % 500)].push_back({1.0f, comp});
  }
  // The 500 entries of s(1) fill the matrix to 4000, so the empty column of s(2) starts at 4001,
  // one past the last entry. Stage 2 must not read an entry there.
  for (auto& e : eqs) e.push_back({1.0f, "s(1)"});
  Plan p;
  p.model = modelOf("FULL", 1, "Four thousand entries", vars, eqs);
  p.exogenous = "s";
  p.shocked = "s";
  p.shocks = {1.0f, 1.0f};
  p.indExogenous = "s:2";
  p.indEndogenous = "x1";
  return p;
}

// The plan is held as a function pointer, so it is built when the test runs. var is the number of
// s among the model's variables, which the key record must show.
struct EmptyCase {
  std::string name;
  Plan (*plan)();
  int32 var;
  bool cumulative;
};

class Stage2Empty : public StageRun, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(Stage2Empty, RetainedColumnWithoutEntriesGivesEmptyArrays) {
  prepare(GetParam().plan());
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next) << shown();
  EXPECT_EQ(shown(), stage2Lines(GetParam().cumulative, 1, 2));
  // Component 2 is the retained one in both plans, so only the variable number differs between the
  // expected files.
  EXPECT_EQ(scratchBytes(*this), HEADER + scratchGroup(GetParam().var, 2, {}));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, Stage2Empty,
    ::testing::Values(EmptyCase{"within_the_matrix", emptyColumnPlan, 2, true},
                      EmptyCase{"after_the_last_of_4000_entries", fullPlan, 11, false}),
    CaseName());

TEST_F(Stage2, RowTwiceInAColumnAddsBothAndZeroShockStoresZeros) {
  Plan p;
  p.model = modelOf("TWICE", 1, "A row twice in one exogenous column", {{"x", 2}, {"s", 2}},
                    {{{1.0f, "x(1)"}, {1.0f, "s(1)"}, {0.5f, "s(1)"}, {1.0f, "s(2)"}},
                     {{1.0f, "x(2)"}, {2.0f, "s(1)"}}});
  p.exogenous = "s";
  p.shocked = "s";
  p.shocks = {2.0f, 0.0f};
  p.cumEndogenous = "x";
  prepare(p);
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  // s(1) holds 1.0 and 0.5 in row 1, each scaled by 2: -(2.0 + 1.0) = -3.0. Assigning instead of
  // adding would leave -1.0.
  EXPECT_EQ(run->shocks.CUMRHS(1), -3.0f);
  EXPECT_EQ(run->shocks.CUMRHS(2), -4.0f);
  // Column 4 is s(2), shocked by 0. Its entry stays in the matrix with the value zero; it is not
  // dropped, so the column pointers keep their meaning.
  EXPECT_EQ(run->matrix.A(run->matrix.COLPTR(4)), 0.0f);
}

// Row 1 gets 1.0, 1.0E8 and -1.0E8 from the three shocked columns, in that
// order. Added one at a time in single precision the first 1.0 is lost
// (1.0E8 + 1.0 rounds to 1.0E8), so the sum is 0; in double precision, or
// in the reverse order, it would be 1.0.
TEST_F(Stage2, CumulativeSumsAreSinglePrecisionInStorageOrder) {
  Plan p;
  p.model = modelOf("ORDER", 1, "Sums that depend on their order", {{"x", 1}, {"s", 3}},
                    {{{1.0f, "x"}, {1.0f, "s(1)"}, {1.0e8f, "s(2)"}, {-1.0e8f, "s(3)"}}});
  p.exogenous = "s";
  p.shocked = "s";
  // Shocks of 1 leave the coefficients exact, so the result depends on nothing but the order and
  // precision of the additions.
  p.shocks = {1.0f, 1.0f, 1.0f};
  p.cumEndogenous = "x";
  prepare(p);
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  EXPECT_EQ(run->shocks.CUMRHS(1), 0.0f);
}

TEST_F(Stage2, ExistingScratchFileIsReplaced) {
  eq4::writeBytes(file(SCRATCH_FILE), "old contents");
  prepare(emptyColumnPlan());
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  EXPECT_EQ(shown(),
            stage2Lines(true, 1, 2, " WARNING!!  Existing file: sol.RH4 has been deleted."));
  // The bytes must match from the first one on, so neither the old text nor a remainder of it may
  // survive.
  EXPECT_EQ(scratchBytes(*this), HEADER + scratchGroup(2, 2, {}));
}

TEST_F(Stage2, ScratchFileThatCannotBeCreatedEndsTheRun) {
  // A directory under the scratch file's name makes the creation fail, and it must still be there
  // at the end.
  fs::create_directory(file(SCRATCH_FILE));
  prepare(emptyColumnPlan());
  const std::string out = runStages();
  EXPECT_TRUE(failed);
  EXPECT_EQ(exitStatus, 0);
  const std::string tail = lines({" **STOP because could not open .RH4 file.", "",
                                  " (ERROR RETURN FROM ROUTINE: DRUMO )",
                                  " (E--could not open .RH4 file.)", "",
                                  "Incomplete .SL4 file deleted."});
  // The lengths are unsigned: with a shorter transcript the subtraction below would wrap round and
  // substr would throw, so the test stops here instead.
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  EXPECT_FALSE(fs::exists(file(SOLUTION_FILE)));
  EXPECT_TRUE(fs::is_directory(file(SCRATCH_FILE)));
  EXPECT_TRUE(fs::exists(file("model.EQ4")));
}

}  // namespace
}  // namespace stagetest
