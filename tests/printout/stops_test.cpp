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

// A scratch directory holding one SOLUTION file fixture, NAME.SL4, whose
// bytes the run must leave as they were; removed unless a test failed.
struct SolutionDir {
  explicit SolutionDir(const std::string& setup) : dir(testsupport::makeScratchDir()), name(setup) {
    sl4::registerSolutionFixtures();
    testsupport::fixtureBuilders().at(name)(dir);
    before = testsupport::readAll(solution());
  }
  ~SolutionDir() {
    EXPECT_EQ(testsupport::readAll(solution()), before);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  }
  SolutionDir(const SolutionDir&) = delete;
  SolutionDir& operator=(const SolutionDir&) = delete;
  fs::path solution() const { return dir / (name + ".SL4"); }

  fs::path dir;
  std::string name;
  std::string before;
};

TEST(UncheckedStop, DeletesTheIncompletePrintFile) {
  const SolutionDir d("pages");
  // the terminal shows about 3500 bytes, the PRINT file takes 28000
  const testsupport::RunResult cut = testsupport::runProgramWithFileLimit(
      TALVIX_EXE, d.dir, "pages\na\na\nregions\nRegional results\n2\n", 10000);
  EXPECT_EQ(cut.status, 4);
  EXPECT_EQ(cut.err, " **RUN ENDED: write failed on regions.TA5: File too large\n");
  EXPECT_TRUE(cut.out.ends_with("Number of decimal places is:   2.\n")) << cut.out;
  EXPECT_FALSE(fs::exists(d.dir / "regions.TA5"));
}

// The first line of the PRINT file, its creation account, cannot be
// written: the file is not left behind, empty.
TEST(UncheckedStop, DeletesThePrintFileWithoutItsFirstLine) {
  const SolutionDir d("both");
  const testsupport::RunResult cut = testsupport::runProgramWithFileLimit(
      TALVIX_EXE, d.dir, "both\ni\na\na\nout\n", 0, testsupport::StandardStreams::Unlimited);
  EXPECT_EQ(cut.status, 4);
  EXPECT_EQ(cut.err, " **RUN ENDED: write failed on out.TA5: File too large\n");
  EXPECT_TRUE(cut.out.ends_with(" New PRINT file 'out.TA5' opened.\n")) << cut.out;
  EXPECT_FALSE(fs::exists(d.dir / "out.TA5"));
}

// TALVIX waits at the heading question, the PRINT file created, when the
// break comes.
TEST(KeyboardBreak, DeletesTheIncompletePrintFile) {
  const SolutionDir d("both");
  // the heading question is shown just before TALVIX reads its answer
  const testsupport::RunResult r = testsupport::runProgramToABreak(
      TALVIX_EXE, d.dir, "both\ni\na\na\nout\n", "Type in the heading",
      [&d] { EXPECT_TRUE(fs::exists(d.dir / "out.TA5")); });
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_FALSE(fs::exists(d.dir / "out.TA5"));
}

}  // namespace
