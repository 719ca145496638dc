// A SOLUTION file named by a symbolic link, dangling or not: the link is
// replaced by the new file, so that what the run writes, and what its
// error exit deletes, is the file of that name and never the link's target.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runfiles.hpp"

namespace {

namespace fs = std::filesystem;

struct LinkCase {
  std::string name;
  bool targetExists;
  std::vector<std::string> input;
  bool completes;  // the run reaches its normal end
  friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<std::string> toU = {"small", "out", "e", "small", "n"};
std::vector<std::string> with(std::vector<std::string> in, const std::vector<std::string>& more) {
  in.insert(in.end(), more.begin(), more.end());
  return in;
}

class OutputLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OutputLink, IsReplacedNotFollowed) {
  const LinkCase& c = GetParam();
  const fs::path dir = runfiles::preparedDir({"small-model", "small-environment"});
  fs::create_directory(dir / "elsewhere");
  if (c.targetExists) testsupport::writeAll(dir / "elsewhere" / "other.SL4", "someone's");
  fs::create_symlink(fs::path("elsewhere") / "other.SL4", dir / "out.SL4");

  const testsupport::RunResult r = testsupport::runProgram(DRUMO_EXE, dir, runfiles::typedLines(c.input));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" WARNING!!  Existing file: out.SL4 has been deleted.\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(" END OF STAGE 5.") != std::string::npos, c.completes) << r.out;
  const fs::file_status left = fs::symlink_status(dir / "out.SL4");
  EXPECT_EQ(left.type(), c.completes ? fs::file_type::regular : fs::file_type::not_found);
  if (c.targetExists) {
    EXPECT_EQ(testsupport::readAll(dir / "elsewhere" / "other.SL4"), "someone's");
  } else {
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OutputLink,
    ::testing::Values(
        LinkCase{"DanglingLinkWholeRun", false, with(toU, {"0.5", "a", "y", "n", "a", "**end"}), true},
        LinkCase{"DanglingLinkErrorExit", false, toU, false},
        LinkCase{"LinkToAFileWholeRun", true, with(toU, {"0.5", "a", "y", "n", "a", "**end"}), true},
        LinkCase{"LinkToAFileErrorExit", true, toU, false}),
    [](const auto& c) { return c.param.name; });

}  // namespace
