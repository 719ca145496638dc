// The bundled example's print-outs: after DRUMO's first run, the two answer
// files of TALVIX print first.SL4 to the end, its individual results on two
// pages (the four columns and TOTALS in blocks of 3 and 2 at two decimals)
// and its cumulative results of the 14 endogenous components on one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "scenario.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path EXAMPLES = EXAMPLES_DIR;

int32_t count(const std::string& s, std::string_view what) {
  int32_t n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

TEST(Example, PrintAnswerFilesPrintTheFirstSolutionFile) {
  const fs::path dir = testsupport::makeScratchDir();
  fs::copy_file(EXAMPLES / "threeind.EQ4", dir / "threeind.EQ4");
  const auto run = [&](const std::string& exe, const char* answers) {
    return testsupport::runProgram(exe, dir, testsupport::readAll(EXAMPLES / answers));
  };
  ASSERT_EQ(run(DRUMO_EXE, "new-environment.answers").status, 0);
  ASSERT_TRUE(fs::exists(dir / "first.SL4"));
  const std::string solution = testsupport::readAll(dir / "first.SL4");

  const testsupport::RunResult individual = run(TALVIX_EXE, "print-individual.answers");
  EXPECT_EQ(individual.status, 0);
  EXPECT_TRUE(individual.out.ends_with("\nFile: firstind.TA5 completed.\n\n")) << individual.out;
  const std::string ind = testsupport::readAll(dir / "firstind.TA5");
  EXPECT_EQ(count(ind, "\r\n  PAGE "), 2);
  EXPECT_EQ(count(ind, "\r\n  output        1 "), 2);
  EXPECT_EQ(count(ind, "\r\n  gdp           1 "), 2);

  const testsupport::RunResult cumulative = run(TALVIX_EXE, "print-cumulative.answers");
  EXPECT_EQ(cumulative.status, 0);
  EXPECT_TRUE(cumulative.out.ends_with("\nFile: firstcum.TA5 completed.\n\n")) << cumulative.out;
  const std::string cum = testsupport::readAll(dir / "firstcum.TA5");
  EXPECT_EQ(count(cum, "\r\n  PAGE "), 1);
  EXPECT_NE(cum.find("CUMULATIVE EFFECTS OF ALL SHOCKS ABOVE."), std::string::npos);
  for (const char* row :
       {"output        3 ", "employment    3 ", "price         3 ", "wage          1 ",
        "cpi           1 ", "gdp           1 ", "consumptio    1 ", "labour        1 "})
    EXPECT_EQ(count(cum, "\r\n  " + std::string(row)), 1) << row;

  EXPECT_EQ(testsupport::readAll(dir / "first.SL4"), solution);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
