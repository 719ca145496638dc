// The pivot threshold U typed in stage 1: kept within 0.0 .. 1.0 with a
// warning, shown in free form; unreadable input asked again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runfiles.hpp"
#include "terminal.hpp"

namespace {

using testsupport::lines;

// The field what becomes the test's name, so it must be unique and hold just letters, digits and
// underscores.
struct ThresholdCase {
  std::string what;
  std::vector<std::string> typed;
  std::string shown;  // what follows the question, up to the shocks menu
};

class Threshold : public ::testing::TestWithParam<ThresholdCase> {};

const std::string warning = " ** WARNING:  value of U must be between 0.0 and 1.0\n";
const std::string question = "\n Type in value of U for LUFACT (0.0.le.U.le.1.0)\n";
// What the program shows between an unreadable line and the repeated question.
const std::string reasked =
    lines({"", " ?Error reading input ", "", " PLEASE CHECK THE INPUT AND RE-ENTER"});

// The first five answers lead to the question and the typed lines follow. Input ends there, so the
// test looks at the transcript up to the shocks menu and not at how the run ends.
TEST_P(Threshold, IsKeptWithinZeroAndOne) {
  const ThresholdCase& c = GetParam();
  std::vector<std::string> input = {"small", "out", "e", "small", "n"};
  input.insert(input.end(), c.typed.begin(), c.typed.end());
  const runfiles::ScratchRun run(DRUMO_EXE, {"small-model", "small-environment"}, input);
  const std::string& out = run.result.out;
  const std::size_t from = out.find(question);
  const std::size_t to = out.find("\n  CHOICE OF WHICH exogenous VARIABLES YOU WANT");
  ASSERT_NE(from, std::string::npos) << out;
  ASSERT_NE(to, std::string::npos) << out;
  // find gives the first question, so a repeated one falls inside the compared text and has to be
  // part of c.shown.
  EXPECT_EQ(out.substr(from + question.size(), to - from - question.size()), c.shown);
}

// 1.5 and -0.1 move to the nearest limit with a warning, while the limits 1.0 and 0.0 themselves
// pass without one.
INSTANTIATE_TEST_SUITE_P(
    Typed, Threshold,
    ::testing::Values(
        ThresholdCase{"above_one", {"1.5"}, warning + "  Value of  U is:     1.00000    \n"},
        ThresholdCase{"below_zero", {"-0.1"}, warning + "  Value of  U is:    0.000000E+00\n"},
        ThresholdCase{"zero", {"0.0"}, "  Value of  U is:    0.000000E+00\n"},
        ThresholdCase{"one", {"1.0"}, "  Value of  U is:     1.00000    \n"},
        ThresholdCase{"a_small_value", {"0.01"}, "  Value of  U is:    0.100000E-01\n"},
        ThresholdCase{"after_an_unreadable_line",
                      {"one tenth", "0.1"},
                      reasked + question + "  Value of  U is:    0.100000    \n"},
        ThresholdCase{"first_of_two_numbers", {"0.3 0.7"}, "  Value of  U is:    0.300000    \n"}),
    [](const ::testing::TestParamInfo<ThresholdCase>& p) { return p.param.what; });

}  // namespace
