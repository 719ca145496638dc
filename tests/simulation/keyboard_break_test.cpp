// A keyboard break ends a run with status 1 and leaves no incomplete output
// file behind: the SOLUTION file and an LU file being saved are deleted, the
// input files stay. The break comes while DRUMO waits for an answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runfiles.hpp"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct BreakCase {
  std::string what;
  Strings setups;
  std::string typed;     // the answers given before the break
  std::string question;  // the question's last line, at which it comes
  Strings left;          // the files that stay
  Strings gone;          // the output files open at the question
  friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.what; }
};

class KeyboardBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(KeyboardBreak, DeletesTheIncompleteOutputFiles) {
  const BreakCase& c = GetParam();
  const fs::path dir = runfiles::preparedDir(c.setups);

  // the line ending is written before DRUMO reads the answer
  const testsupport::RunResult r =
      testsupport::runProgramToABreak(DRUMO_EXE, dir, c.typed, c.question + "\n", [&] {
        for (const std::string& name : c.gone) EXPECT_TRUE(fs::exists(dir / name)) << name;
      });
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.ends_with(c.question + "\n")) << r.out;
  for (const std::string& name : c.left) EXPECT_TRUE(fs::exists(dir / name)) << name;
  for (const std::string& name : c.gone) EXPECT_FALSE(fs::exists(dir / name)) << name;
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, KeyboardBreak,
    ::testing::Values(
        BreakCase{"at_the_environment_question",
                  {"small-model"},
                  "small\nout\n",
                  "     or none of these?             (type:    n    and then RETURN)",
                  {"small.EQ4"},
                  {"out.SL4"}},
        BreakCase{"while_an_LU_file_is_saved",
                  {"small-model", "small-environment"},
                  "small\nout\ne\nsmall\nl\nlu\n",
                  " Type in value of U for LUFACT (0.0.le.U.le.1.0)",
                  {"small.EQ4", "small.EN4"},
                  {"out.SL4", "lu.LU4"}}),
    [](const ::testing::TestParamInfo<BreakCase>& p) { return p.param.what; });

}  // namespace
