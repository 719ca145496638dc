// A run that ends through a failure no operation checks (a write to the
// PRINT file that fails because the file may grow no further) ends with
// status 4 and a diagnostic, and leaves no incomplete PRINT file; the
// SOLUTION file stays as it was.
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

}  // namespace
