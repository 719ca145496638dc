// A run that ends through a failure no operation checks (a write to the
// terminal or to a new file that fails because files may grow no further)
// ends with status 4 and a diagnostic, and still leaves no incomplete output
// file: the SOLUTION file and the LU file being saved are deleted, the
// ENVIRONMENT file saved and closed before stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runfiles.hpp"

namespace {

namespace fs = std::filesystem;

using runfiles::preparedDir;

// The environment from the old SOLUTION file, both files saved, then on to
// the description.
const std::vector<std::string> input = {"small", "out", "s", "small", "b", "both", "both",
                                        "0.5", "a", "y", "a", "a", "a", "A description"};

TEST(UncheckedStop, DeletesTheOpenOutputFiles) {
  // the whole transcript, and where the LU file has been created
  const runfiles::ScratchRun whole(DRUMO_EXE, {"small-model", "small-solution"}, input);
  const std::size_t luOpened = whole.result.out.find("New   file 'both.LU4' opened.");
  ASSERT_NE(luOpened, std::string::npos) << whole.result.out;
  const std::size_t limit = luOpened + 400;
  ASSERT_LT(limit + 400, whole.result.out.size());

  // the same run, its terminal output cut short after the LU file is open
  const fs::path dir = preparedDir({"small-model", "small-solution"});
  const testsupport::RunResult cut =
      testsupport::runProgramWithFileLimit(DRUMO_EXE, dir, runfiles::typedLines(input), limit);

  EXPECT_EQ(cut.status, 4);
  EXPECT_EQ(cut.err, " **RUN ENDED: write to the terminal failed\n");
  EXPECT_EQ(cut.out, whole.result.out.substr(0, limit));
  EXPECT_FALSE(fs::exists(dir / "out.SL4"));
  EXPECT_FALSE(fs::exists(dir / "both.LU4"));
  EXPECT_EQ(testsupport::readAll(dir / "both.EN4"), whole.bytes("both.EN4"));
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A write that fails while the new SOLUTION file's first bytes are being
// written (its header byte, its creation block) ends the run there; no part
// of the file is left.
struct FirstBytesCase {
  std::string name;
  std::uintmax_t limit;
  std::string shownLast;
  friend void PrintTo(const FirstBytesCase& c, std::ostream* os) { *os << c.name; }
};

class FirstBytes : public ::testing::TestWithParam<FirstBytesCase> {};

TEST_P(FirstBytes, LeaveNoSolutionFile) {
  const FirstBytesCase& c = GetParam();
  const fs::path dir = preparedDir({"small-model"});
  const testsupport::RunResult cut = testsupport::runProgramWithFileLimit(
      DRUMO_EXE, dir, "small\nout\n", c.limit, testsupport::StandardStreams::Unlimited);

  EXPECT_EQ(cut.status, 4);
  EXPECT_TRUE(cut.err.starts_with(" **RUN ENDED: write failed on out.SL4")) << cut.err;
  EXPECT_TRUE(cut.out.ends_with(c.shownLast)) << cut.out;
  EXPECT_FALSE(fs::exists(dir / "out.SL4"));
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    UncheckedStop, FirstBytes,
    ::testing::Values(FirstBytesCase{"HeaderByte", 0, " be created.\nout\n"},
                      FirstBytesCase{"CreationBlock", 100, "\n New SOLUTION file 'out.SL4' opened.\n"}),
    [](const auto& c) { return c.param.name; });

}  // namespace
