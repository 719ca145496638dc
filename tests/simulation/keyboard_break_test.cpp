// A keyboard break ends a run with status 1 and leaves no incomplete output
// file behind: the SOLUTION file and an LU file being saved are deleted, the
// input files stay. The break comes while DRUMO waits for an answer. An
// ending signal that the run was started with ignored changes nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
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

// The example's first run, sent an ending signal at the question of U, the
// SOLUTION and LU files open and the ENVIRONMENT file kept. Started with the
// signal ignored (as under nohup, or as a background job), the run goes on
// to its normal end, its terminal output and files those of a run without
// the signal; otherwise the signal ends it with status 1 and the SOLUTION
// and LU files are deleted.
class EndingSignal : public ::testing::TestWithParam<std::tuple<int, bool>> {};

const fs::path EXAMPLES = fs::path(TESTS_DIR) / ".." / ".." / "examples";

fs::path exampleDir() {
  const fs::path dir = testsupport::makeScratchDir();
  fs::copy_file(EXAMPLES / "threeind.EQ4", dir / "threeind.EQ4");
  return dir;
}

std::map<std::string, std::string> filesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    files[e.path().filename().string()] = testsupport::readAll(e.path());
  return files;
}

TEST_P(EndingSignal, EndsTheRunUnlessStartedIgnored) {
  const auto [sig, ignored] = GetParam();
  const std::string answers = testsupport::readAll(EXAMPLES / "new-environment.answers");
  const std::string question = " Type in value of U for LUFACT (0.0.le.U.le.1.0)";
  const std::size_t split = [&] {
    std::size_t at = 0;
    for (int line = 0; line < 17; ++line) at = answers.find('\n', at) + 1;
    return at;
  }();

  const fs::path plain = exampleDir();
  const testsupport::RunResult expected = testsupport::runProgram(DRUMO_EXE, plain, answers);
  ASSERT_EQ(expected.status, 0);
  ASSERT_TRUE(expected.out.find(question) != std::string::npos);

  const fs::path dir = exampleDir();
  const testsupport::RunResult r = testsupport::runProgramThroughASignal(
      DRUMO_EXE, dir, answers.substr(0, split), {question, sig, ignored, answers.substr(split)},
      [&] {
        EXPECT_TRUE(fs::exists(dir / "first.SL4"));
        EXPECT_TRUE(fs::exists(dir / "threeind.LU4"));
      });
  if (ignored) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, expected.out);
    EXPECT_EQ(filesIn(dir), filesIn(plain));
  } else {
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.out.ends_with(question + "\n")) << r.out;
    std::map<std::string, std::string> left = filesIn(plain);
    left.erase("first.SL4");
    left.erase("threeind.LU4");
    EXPECT_EQ(filesIn(dir), left);
  }
  if (!::testing::Test::HasFailure()) {
    fs::remove_all(dir);
    fs::remove_all(plain);
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Combine(::testing::Values(SIGINT, SIGHUP, SIGTERM, SIGQUIT),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& p) {
                           const int sig = std::get<0>(p.param);
                           const std::string name = sig == SIGINT ? "SIGINT" : sig == SIGHUP ? "SIGHUP"
                                                    : sig == SIGTERM ? "SIGTERM" : "SIGQUIT";
                           return name + (std::get<1>(p.param) ? "_started_ignored" : "_caught");
                         });

}  // namespace
