// Stage 5: the SOLUTION file's blocks in order, the individual columns
// solved from the scratch file and the cumulative column, only the retained
// rows written, the scratch file deleted and the closing lines; every
// solution checked against a dense solve of the model.
#include <gtest/gtest.h>

#include "files/files.hpp"
#include "reference.hpp"
#include "spmod2/spmod2.hpp"
#include "stage_run.hpp"
#include "stages.hpp"

namespace stagetest {
namespace {

const std::vector<std::string> DESCRIPTION = {"Technical change in two industries,",
                                              "more government spending."};

// An empty list leaves that kind of solution out. variableRecords holds the numbers of the
// exogenous variables with individual columns, in file order: 9 is techchange, 10 govspend, 11
// wageshift.
struct RetainCase {
  std::string name;
  std::string shocked;
  std::vector<float> shocks;
  std::string indExogenous;
  std::string indEndogenous;
  std::string cumEndogenous;
  std::vector<std::string> labels;  // blocks after CINA
  std::vector<int32> variableRecords;
};

// A single string with all eight names, in the form in which a plan takes a list; the cases use
// element 0.
const std::vector<std::string> ALL_ENDOGENOUS = {
    "output employment price wage cpi gdp consumption labour"};

class Stage5 : public StageRun, public ::testing::WithParamInterface<RetainCase> {};

TEST_P(Stage5, SolutionFileHoldsTheRetainedRowsOfEverySolve) {
  const RetainCase& c = GetParam();
  Plan plan = examplePlan();
  plan.shocked = c.shocked;
  plan.shocks = c.shocks;
  plan.indExogenous = c.indExogenous;
  plan.indEndogenous = c.indEndogenous;
  plan.cumEndogenous = c.cumEndogenous;
  plan.description = DESCRIPTION;
  prepare(plan);
  const std::string out = runStages();
  ASSERT_FALSE(failed) << out;
  EXPECT_EQ(exitStatus, 0);

  // the closing lines
  const std::size_t at = out.find("\n BEGIN STAGE 5.\n");
  // The position is used in substr below, which would throw if the mark had not been found.
  ASSERT_NE(at, std::string::npos) << out;
  std::string closing = lines({"", " BEGIN STAGE 5.", "  "});
  // The exogenous list decides on this line. It is printed even when no endogenous rows are
  // retained, since the columns still count as solved.
  if (!c.indExogenous.empty()) closing += lines({" All individual columns solved."});
  if (!c.cumEndogenous.empty()) closing += lines({" Cumulative column solved."});
  closing += lines({"", " Retained SOLUTION (.SL4) file called:  sol.SL4", "", " END OF STAGE 5.",
                    "  "});
  // Both sides drop one line end and so start at the heading. The comparison runs to the end of
  // the transcript, so nothing may follow the closing lines.
  EXPECT_EQ(out.substr(at + 1), closing.substr(1));
  EXPECT_FALSE(fs::exists(file(SCRATCH_FILE)));
  EXPECT_FALSE(run->open.solution.isOpen());

  // blocks, bytes, the statistics of the factorisation, the solutions
  const SolutionFile f = readSolution(file(SOLUTION_FILE));
  // These nine blocks open the file in every case. After them SLVS is always present, CMND and
  // CUMS come with a cumulative column, and INEX, INND and INDS with individual ones.
  std::vector<std::string> labels = {"CREI", "MODL", "VDSC", "VARS", "OREX",
                                     "ORND", "UVAL", "SHCK", "CINA"};
  labels.insert(labels.end(), c.labels.begin(), c.labels.end());
  EXPECT_EQ(f.labels, labels);
  // The bytes are composed from the plan and from what was read out of the file, which proves the
  // layout; the checks that follow deal with the values.
  EXPECT_EQ(fileBytes(file(SOLUTION_FILE)), solutionBytes(plan, f));
  EXPECT_EQ(f.slvs.IFLAG, spmod2::status::OK);
  EXPECT_EQ(f.slvs.LIRN, 4000);
  EXPECT_EQ(f.slvs.LICN, 7500);
  EXPECT_TRUE(f.slvs.TRACKBIG);
  EXPECT_EQ(f.slvs.NUMBLOCKS, 6);
  EXPECT_EQ(f.slvs.DIAGEND, spmod2::LUSTATE().DIAGEND);
  EXPECT_EQ(f.slvs.U, plan.U);
  EXPECT_EQ(f.blkend.size(), 6u);
  // The counts are numbers of components, not of names in the list: a variable taken whole counts
  // with its full length, price:2 counts as one.
  EXPECT_EQ(f.individualCount, static_cast<int32>(members(plan.model, c.indEndogenous).size()));
  EXPECT_EQ(f.variableRecords, c.variableRecords);
  EXPECT_EQ(f.cumulativeCount, static_cast<int32>(members(plan.model, c.cumEndogenous).size()));
  // The numbers are compared with a dense solve that does not use the sparse factors, so an error
  // in the factorisation or in the order of the rows would show up here.
  expectSolutions(reference(plan), f);
}

// A variable gets one record however many of its components are retained: techchange:1,3 gives a
// single 9. A shocked variable that is not retained, as techchange in the fourth case, gets none
// and acts through the cumulative column only. With a zero shock the column is still written, and
// with nothing retained the factorisation is still done and recorded.
INSTANTIATE_TEST_SUITE_P(
    Retained, Stage5,
    ::testing::Values(
        RetainCase{"individual_and_cumulative",
                   "techchange govspend",
                   {2.0f, 0.5f, -1.0f, 4.0f},
                   "techchange:1,3 govspend",
                   "output price:2 gdp labour",
                   "gdp labour cpi",
                   {"CMND", "INEX", "INND", "SLVS", "INDS", "CUMS"},
                   {9, 10}},
        RetainCase{"cumulative_only",
                   "techchange:2 wageshift",
                   {1.5f, -0.25f},
                   "",
                   "",
                   "employment consumption",
                   {"CMND", "SLVS", "CUMS"},
                   {}},
        RetainCase{"individual_only",
                   "govspend wageshift",
                   {1.0f, 1.0f},
                   "govspend wageshift",
                   "wage",
                   "",
                   {"INEX", "INND", "SLVS", "INDS"},
                   {10, 11}},
        RetainCase{"a_shocked_variable_without_individual_columns",
                   "techchange govspend",
                   {1.0f, 1.0f, 1.0f, 3.0f},
                   "govspend",
                   "output",
                   "output",
                   {"CMND", "INEX", "INND", "SLVS", "INDS", "CUMS"},
                   {10}},
        RetainCase{"every_row_retained",
                   "techchange wageshift",
                   {0.1f, 0.2f, 0.3f, -2.0f},
                   "techchange:3 wageshift",
                   ALL_ENDOGENOUS[0],
                   ALL_ENDOGENOUS[0],
                   {"CMND", "INEX", "INND", "SLVS", "INDS", "CUMS"},
                   {9, 11}},
        RetainCase{"no_individually_retained_endogenous_rows",
                   "techchange",
                   {1.0f, 2.0f, 3.0f},
                   "techchange:1,2",
                   "",
                   "gdp",
                   {"CMND", "INEX", "INND", "SLVS", "INDS", "CUMS"},
                   {9}},
        RetainCase{"a_zero_shock",
                   "govspend wageshift",
                   {0.0f, 1.0f},
                   "govspend wageshift",
                   "output wage",
                   "",
                   {"INEX", "INND", "SLVS", "INDS"},
                   {10, 11}},
        RetainCase{"neither",
                   "govspend",
                   {1.0f},
                   "",
                   "",
                   "",
                   {"SLVS"},
                   {}}),
    CaseName());

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

// One record group of the scratch file: the key, then values and rows as
// plain headed arrays.
std::string group(int32 var, int32 comp, const std::vector<float>& values,
                  const std::vector<int32>& rows) {
  // Each array is headed by its own length, so a caller can pass values and rows that differ in
  // number, which the scratch file of a sound run does not contain.
  eq4::Record v, r;
  v.integer(1).integer(static_cast<int32>(values.size())).integer(static_cast<int32>(values.size()));
  for (float x : values) v.real(x);
  r.integer(1).integer(static_cast<int32>(rows.size())).integer(static_cast<int32>(rows.size()));
  for (int32 x : rows) r.integer(x);
  return eq4::escapedRecord(eq4::Record().integer(var).integer(comp).data) +
         eq4::escapedRecord(v.data) + eq4::escapedRecord(r.data);
}

// The run expects the columns techchange(1), techchange(3) and govspend, in that order; each case
// supplies groups that depart from this at some point.
struct ScratchCase {
  std::string name;
  std::string groups;  // the scratch file after its header byte
  std::string line;    // a line that must be shown
  std::string error;   // DRUMO's error text; empty when passed on
};

class Stage5Scratch : public StageRun, public ::testing::WithParamInterface<ScratchCase> {};

TEST_P(Stage5Scratch, ScratchFileOutOfStepEndsTheRun) {
  prepare(examplePlan());
  // The first stages run as usual, so that stage 5 starts with valid factors and the contents of
  // the scratch file are the only thing wrong.
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  ASSERT_EQ(drumo::stage3(*run), drumo::Flow::Next);
  ASSERT_EQ(drumo::stage4(*run), drumo::Flow::Next);

  // the scratch file replaced while the run holds it open
  ASSERT_EQ(plat::closeUnit(drumo::SCRATCH_UNIT, false), 0);
  eq4::writeBytes(file(SCRATCH_FILE), std::string(1, static_cast<char>(0xFC)) + GetParam().groups);
  bool opened = false;
  // Opened again on the same unit as an existing file, so that stage 5 reads the replaced contents
  // from the beginning.
  files::OPSEQ(drumo::SCRATCH_UNIT, SCRATCH_FILE, "old", "unformatted", opened, run->errval);
  ASSERT_TRUE(opened);
  shown();

  // Stage 5 is called directly, so its result has to be handed to errorExit by the test; the
  // closing error lines and the deletion of the files are checked after that.
  const drumo::Flow f = drumo::stage5(*run);
  ASSERT_NE(f, drumo::Flow::Next);
  drumo::errorExit(*run, f);
  const std::string out = shown();
  // The line ends on both sides make this a match of a whole line. It is looked for anywhere, as
  // other messages may stand around it.
  EXPECT_NE(out.find("\n" + GetParam().line + "\n"), std::string::npos) << out;
  std::string tail = lines({"", " (ERROR RETURN FROM ROUTINE: DRUMO )"});
  if (!GetParam().error.empty()) tail += lines({" (" + GetParam().error + ")"});
  tail += lines({"", "Incomplete .SL4 file deleted."});
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  EXPECT_FALSE(fs::exists(file(SOLUTION_FILE)));
  EXPECT_FALSE(fs::exists(file(SCRATCH_FILE)));
}

// The group that stage 2 itself writes for techchange(1), the shock 2.0 in rows 1 and 11. Put in
// front, it is accepted, and the fault is then met at the second column.
const std::string FIRST = group(9, 1, {2.0f, 2.0f}, {1, 11});

// Where two numbers are shown, the first is the one read and the second the one it is checked
// against: variable 8 for 9, component 2 for 3, then 2 values for 1 row. In the last case both
// arrays have 755 entries and agree with each other, so it is the length itself that is refused.
INSTANTIATE_TEST_SUITE_P(
    Files, Stage5Scratch,
    ::testing::Values(
        ScratchCase{"fewer_columns", FIRST,
                    withInt("    a read statement from unit number: ", 14),
                    "E--END OF FILE DURING READ"},
        ScratchCase{"another_variable", group(8, 1, {2.0f}, {1}),
                    withInt(withInt(" Their values are: ", 8), 9), "E--TYPE: 2  POSITION: 320"},
        ScratchCase{"another_component", FIRST + group(9, 2, {0.5f}, {2}),
                    withInt(withInt(" Their values are: ", 2), 3), "E--TYPE: 2  POSITION: 330"},
        ScratchCase{"values_and_rows_differ_in_number", group(9, 1, {2.0f, 2.0f}, {1}),
                    withInt(withInt(" Their values are: ", 2), 1), "E--TYPE: 2  POSITION: 310"},
        ScratchCase{"column_longer_than_the_order",
                    group(9, 1, std::vector<float>(755, 1.0f), std::vector<int32>(755, 1)),
                    withInt(" One integer with value ", 755), ""}),
    CaseName());

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

using Stage5Columns = StageRun;

// s names row 1 twice (1.0, then 0.5), row 2 once (2.0); shocked by 2. The
// individual right-hand side is read back by assignment, so row 1 keeps the
// later value -1.0; the cumulative one adds both, -3.0. With 2 x1 = b1 and
// x1 + x2 = b2: individual (-0.5, -3.5), cumulative (-1.5, -2.5).
TEST_F(Stage5Columns, RowNamedTwiceKeepsTheLaterValueInTheIndividualColumnOnly) {
  Plan p;
  p.model = modelOf("TWICE", 1, "A row twice in the shocked column", {{"x", 2}, {"s", 1}},
                    {{{2.0f, "x(1)"}, {1.0f, "s"}, {0.5f, "s"}},
                     {{1.0f, "x(1)"}, {1.0f, "x(2)"}, {2.0f, "s"}}});
  p.exogenous = "s";
  p.shocked = "s";
  p.shocks = {2.0f};
  p.indExogenous = "s";
  p.indEndogenous = "x";
  p.cumEndogenous = "x";
  prepare(p);
  // The whole run is needed here: the individual side passes through the scratch file between
  // stages 2 and 5, while the cumulative one stays in memory.
  const std::string out = runStages();
  ASSERT_FALSE(failed) << out;
  const SolutionFile f = readSolution(file(SOLUTION_FILE));
  ASSERT_EQ(f.individual.size(), 1u);
  // Row 2 has one entry, so b2 = -(2 * 2.0) = -4.0 for both solutions, and x2 is -4.0 + 0.5 = -3.5
  // here and -4.0 + 1.5 = -2.5 below. All these values are exact in single precision, so they can
  // be compared for equality.
  EXPECT_EQ(f.individual[0].values, (std::vector<float>{-0.5f, -3.5f}));
  EXPECT_EQ(f.cumulative.values, (std::vector<float>{-1.5f, -2.5f}));
}

}  // namespace
}  // namespace stagetest
