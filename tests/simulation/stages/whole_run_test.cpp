// Whole runs of the real drumo on the example model from scripted answers:
// every combination of retained sets, each SOLUTION file checked byte by
// byte and against a dense solve; and a second run from a saved LU file.
#include <gtest/gtest.h>

#include "lu_file.hpp"
#include "reference.hpp"
#include "runfiles.hpp"
#include "stage_run.hpp"

namespace stagetest {
namespace {

using Lines = std::vector<std::string>;

const std::string ENDOGENOUS = "output employment price wage cpi gdp consumption labour";

// The answers of stage 1 for the example model: techchange, govspend and
// wageshift exogenous, the given save choice and its names, U = 0.25,
// then the shocks, their values, the retained sets and one description line.
Lines answers(const Lines& save, const Lines& shocks, const Lines& values, const Lines& retained) {
  Lines a = {"threeind", "out", "n", "n", "n", "n", "n", "n", "n", "n", "n", "a", "a", "a"};
  a.insert(a.end(), save.begin(), save.end());
  a.push_back("0.25");
  for (const Lines* part : {&shocks, &values, &retained}) a.insert(a.end(), part->begin(), part->end());
  a.push_back("A whole run.");
  a.push_back("**end");
  return a;
}

Plan planOf(std::string shocked, std::vector<float> values, std::string indExo,
            std::string indEndo, std::string cumEndo) {
  Plan p;
  p.model = exampleModel();
  p.exogenous = "techchange govspend wageshift";
  p.shocked = std::move(shocked);
  p.shocks = std::move(values);
  p.indExogenous = std::move(indExo);
  p.indEndogenous = std::move(indEndo);
  p.cumEndogenous = std::move(cumEndo);
  p.U = 0.25f;
  p.description = {"A whole run."};
  return p;
}

runfiles::ScratchRun::Given model() {
  return {{"threeind.EQ4", eq4::fileBytes(eq4::eq4Blocks(exampleModel()))}};
}

// The run ended normally; its SOLUTION file is the plan's, byte by byte, and
// its columns are the dense solutions.
SolutionFile expectSolutionOf(const runfiles::ScratchRun& r, const Plan& plan,
                              std::string_view name) {
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_NE(r.result.out.find("\n END OF STAGE 5.\n  \n"), std::string::npos) << r.result.out;
  EXPECT_FALSE(r.exists("out.RH4"));
  const SolutionFile f = readSolution(r.dir / name);
  EXPECT_EQ(r.bytes(name), solutionBytes(plan, f));
  expectSolutions(reference(plan), f);
  return f;
}

struct WholeCase {
  std::string name;
  Lines shocks, values, retained;
  Plan plan;
};

class WholeRun : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeRun, SolutionFileOfTheAnswers) {
  const WholeCase& c = GetParam();
  const runfiles::ScratchRun r(DRUMO_EXE, {}, answers({"n"}, c.shocks, c.values, c.retained),
                               model());
  expectSolutionOf(r, c.plan, "out.SL4");
}

INSTANTIATE_TEST_SUITE_P(
    Retained, WholeRun,
    ::testing::Values(
        WholeCase{"only_cumulative",
                  {"1", "techchange"},
                  {"y"},
                  {"n", "f", "2", "gdp", "labour"},
                  planOf("techchange", {1, 1, 1}, "", "", "gdp labour")},
        WholeCase{"only_individual_every_row",
                  {"a"},
                  {"y"},
                  {"1", "wageshift", "a", "n"},
                  planOf("techchange govspend wageshift", {1, 1, 1, 1, 1}, "wageshift", ENDOGENOUS,
                         "")},
        WholeCase{"both_and_a_shocked_variable_without_columns",
                  {"f", "2", "techchange", "govspend"},
                  {"n", "y", "0.5", "2"},
                  {"1", "govspend", "s", "s", "2", "1 3", "n", "a", "n", "n", "n", "n", "n", "m"},
                  planOf("techchange govspend", {0.5f, 0.5f, 0.5f, 2.0f}, "govspend",
                         "output:1,3 price", "wage cpi gdp consumption labour")},
        WholeCase{"no_individually_retained_rows",
                  {"1", "techchange"},
                  {"n", "n", "input", "1 -2 3"},
                  {"a", "s", "n", "n", "n", "n", "n", "n", "n", "n", "1", "gdp"},
                  planOf("techchange", {1, -2, 3}, "techchange", "", "gdp")}),
    CaseName());

// A second run from the first run's LU file, with the same shocks and sets:
// the same columns bit for bit, and the LU file's LIRN and LICN in its SLVS
// record (altered here to tell them from DRUMO's own).
TEST(WholeRunFromLU, SameColumnsAndTheFilesStorageSizes) {
  const Lines shocks = {"f", "2", "techchange", "govspend"};
  const Lines values = {"n", "n", "input", "1.0 0.5 2.0", "5.0"};
  const Lines retained = {"a", "f", "3", "output", "price", "gdp", "a"};
  const Plan plan = planOf("techchange govspend", {1.0f, 0.5f, 2.0f, 5.0f},
                           "techchange govspend", "output price gdp", ENDOGENOUS);
  const runfiles::ScratchRun first(DRUMO_EXE, {}, answers({"l", "saved"}, shocks, values, retained),
                                   model());
  const SolutionFile one = expectSolutionOf(first, plan, "out.SL4");
  ASSERT_TRUE(first.exists("saved.LU4"));
  const LUFile lu = readLU(first.dir / "saved.LU4");
  EXPECT_EQ(first.bytes("saved.LU4"), luBytes(plan, lu));
  EXPECT_EQ(lu.slvs.LIRN, 4000);
  EXPECT_EQ(lu.slvs.LICN, 7500);

  LUFile altered = lu;
  altered.slvs.LIRN = 3999;
  altered.slvs.LICN = 7499;
  runfiles::ScratchRun::Given given = model();
  given.emplace_back("saved.LU4", luBytes(plan, altered));
  Lines again = {"threeind", "out", "l", "saved", "n"};
  for (const Lines* part : {&shocks, &values, &retained}) again.insert(again.end(), part->begin(), part->end());
  again.push_back("A whole run.");
  again.push_back("**end");
  const runfiles::ScratchRun second(DRUMO_EXE, {}, again, given);
  const SolutionFile two = expectSolutionOf(second, plan, "out.SL4");
  EXPECT_EQ(second.result.out.find("BEGIN STAGE 4."), std::string::npos);
  EXPECT_EQ(second.bytes("saved.LU4"), given.back().second) << "the old LU file is kept as it was";

  expectSameSolutions(two, one, 3999, 7499);
}

}  // namespace
}  // namespace stagetest
