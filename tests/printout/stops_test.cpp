// Runs that end other than by the normal end or the error exit leave no
// incomplete PRINT file, and the SOLUTION file as it was: a failure no
// operation checks (a write to the PRINT file that fails because the file
// may grow no further; status 4 and a diagnostic), and a keyboard break
// (status 1).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenario.hpp"
#include "sl4_fixtures.hpp"

namespace {

namespace fs = std::filesystem;

TEST(UncheckedStop, DeletesTheIncompletePrintFile) {
  const fs::path dir = testsupport::makeScratchDir();
  sl4::registerSolutionFixtures();
  testsupport::fixtureBuilders().at("pages")(dir);
  const std::string solution = testsupport::readAll(dir / "pages.SL4");

  // the terminal shows about 3500 bytes, the PRINT file takes 28000
  const testsupport::RunResult cut = testsupport::runProgramWithFileLimit(
      TALVIX_EXE, dir, "pages\na\na\nregions\nRegional results\n2\n", 10000);
  EXPECT_EQ(cut.status, 4);
  EXPECT_EQ(cut.err, " **RUN ENDED: write failed on regions.TA5: File too large\n");
  EXPECT_TRUE(cut.out.ends_with("Number of decimal places is:   2.\n")) << cut.out;
  EXPECT_FALSE(fs::exists(dir / "regions.TA5"));
  EXPECT_EQ(testsupport::readAll(dir / "pages.SL4"), solution);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// The first line of the PRINT file, its creation account, cannot be
// written: the file is not left behind, empty.
TEST(UncheckedStop, DeletesThePrintFileWithoutItsFirstLine) {
  const fs::path dir = testsupport::makeScratchDir();
  sl4::registerSolutionFixtures();
  testsupport::fixtureBuilders().at("both")(dir);
  const std::string solution = testsupport::readAll(dir / "both.SL4");

  const testsupport::RunResult cut = testsupport::runProgramWithFileLimit(
      TALVIX_EXE, dir, "both\ni\na\na\nout\n", 0, testsupport::StandardStreams::Unlimited);
  EXPECT_EQ(cut.status, 4);
  EXPECT_EQ(cut.err, " **RUN ENDED: write failed on out.TA5: File too large\n");
  EXPECT_TRUE(cut.out.ends_with(" New PRINT file 'out.TA5' opened.\n")) << cut.out;
  EXPECT_FALSE(fs::exists(dir / "out.TA5"));
  EXPECT_EQ(testsupport::readAll(dir / "both.SL4"), solution);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// TALVIX waits at the heading question, the PRINT file created, when the
// break comes.
TEST(KeyboardBreak, DeletesTheIncompletePrintFile) {
  const fs::path dir = testsupport::makeScratchDir();
  sl4::registerSolutionFixtures();
  testsupport::fixtureBuilders().at("both")(dir);
  const std::string solution = testsupport::readAll(dir / "both.SL4");

  // the heading question is shown just before TALVIX reads its answer
  const testsupport::RunResult r = testsupport::runProgramToABreak(
      TALVIX_EXE, dir, "both\ni\na\na\nout\n", "Type in the heading",
      [&dir] { EXPECT_TRUE(fs::exists(dir / "out.TA5")); });
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_FALSE(fs::exists(dir / "out.TA5"));
  EXPECT_EQ(testsupport::readAll(dir / "both.SL4"), solution);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
