// The bundled example: its EQUATIONS file is the model it describes, and its
// two answer files run DRUMO to the SOLUTION files of their plans, the
// second from the first's LU file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lu_file.hpp"
#include "reference.hpp"
#include "runfiles.hpp"
#include "stage_run.hpp"

namespace stagetest {
namespace {

const fs::path EXAMPLES = EXAMPLES_DIR;

// Line ends are stripped here. A file that cannot be opened gives an empty list and a recorded
// failure, not an exception.
std::vector<std::string> answerLines(std::string_view name) {
  std::ifstream in(EXAMPLES / name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_FALSE(lines.empty()) << name;
  return lines;
}

const std::string ENDOGENOUS = "output employment price wage cpi gdp consumption labour";

// The four shocks follow the order of the shocked names: 1, 0.5 and 2 for the three components of
// techchange, then 5 for govspend.
Plan firstPlan() {
  Plan p;
  p.model = exampleModel();
  p.exogenous = "techchange govspend wageshift";
  p.shocked = "techchange govspend";
  p.shocks = {1.0f, 0.5f, 2.0f, 5.0f};
  p.indExogenous = "techchange govspend";
  p.indEndogenous = "output price gdp";
  p.cumEndogenous = ENDOGENOUS;
  p.U = 0.1f;
  p.description = {"Technical progress in all three industries (1%, 0.5%, 2%)",
                   "and 5% more government spending."};
  return p;
}

// The model, the exogenous set and U stay those of the first plan. Stored factors belong to one
// choice of exogenous variables, so only the shocks, the columns kept and the description may
// differ here.
Plan secondPlan() {
  Plan p = firstPlan();
  p.shocked = "wageshift";
  p.shocks = {1.0f};
  p.indExogenous = "wageshift";
  p.indEndogenous = ENDOGENOUS;
  p.cumEndogenous = "gdp labour";
  p.description = {"Stored factors reused: a 1% shift of the wage rule."};
  return p;
}

// Both sides are compared as raw bytes, hence the binary mode. A change to exampleModel therefore
// needs a new threeind.EQ4.
TEST(Example, EquationsFileIsTheDescribedModel) {
  std::ifstream in(EXAMPLES / "threeind.EQ4", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, eq4::fileBytes(eq4::eq4Blocks(exampleModel())));
}

// The second run starts in its own directory and receives the first run's LU file as bytes, so it
// depends on nothing else the first run left. Each SOLUTION file is compared with bytes composed
// from its plan and with an independent reference solution.
TEST(Example, AnswerFilesGiveTheirSolutions) {
  const std::string model = eq4::fileBytes(eq4::eq4Blocks(exampleModel()));
  const runfiles::ScratchRun first(DRUMO_EXE, {}, answerLines("new-environment.answers"),
                                   {{"threeind.EQ4", model}});
  ASSERT_EQ(first.result.status, 0);
  EXPECT_NE(first.result.out.find("\n END OF STAGE 5.\n  \n"), std::string::npos)
      << first.result.out;
  const SolutionFile one = readSolution(first.dir / "first.SL4");
  EXPECT_EQ(first.bytes("first.SL4"), solutionBytes(firstPlan(), one));
  expectSolutions(reference(firstPlan()), one);
  EXPECT_EQ(one.blkend.size(), 6u);
  ASSERT_TRUE(first.exists("threeind.EN4"));
  EXPECT_EQ(first.bytes("threeind.LU4"), luBytes(firstPlan(), readLU(first.dir / "threeind.LU4")));

  const runfiles::ScratchRun second(
      DRUMO_EXE, {}, answerLines("reuse-lu.answers"),
      {{"threeind.EQ4", model}, {"threeind.LU4", first.bytes("threeind.LU4")}});
  ASSERT_EQ(second.result.status, 0);
  EXPECT_NE(second.result.out.find("\n Old LU decomposition read.\n"), std::string::npos)
      << second.result.out;
  const SolutionFile two = readSolution(second.dir / "second.SL4");
  EXPECT_EQ(second.bytes("second.SL4"), solutionBytes(secondPlan(), two));
  expectSolutions(reference(secondPlan()), two);
}

}  // namespace
}  // namespace stagetest
