// Runs that end other than by the normal end or the error exit leave no
// incomplete PRINT file, and the SOLUTION file as it was: a failure no
// operation checks (a write to the PRINT file that fails because the file
// may grow no further; status 4 and a diagnostic), and a keyboard break
// (status 1).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// TALVIX waits at the heading question, the PRINT file created, when the
// break comes.
TEST(KeyboardBreak, DeletesTheIncompletePrintFile) {
  const fs::path dir = testsupport::makeScratchDir();
  sl4::registerSolutionFixtures();
  testsupport::fixtureBuilders().at("both")(dir);
  const std::string solution = testsupport::readAll(dir / "both.SL4");

  int in[2];
  int out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[1]);
    close(out[0]);
    execl(TALVIX_EXE, TALVIX_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  const std::string answers = "both\ni\na\na\nout\n";
  ASSERT_EQ(write(in[1], answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));

  // the heading question is shown just before TALVIX reads its answer
  std::string shown;
  char buf[512];
  while (shown.find("Type in the heading") == std::string::npos) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    ASSERT_GT(n, 0) << shown;
    shown.append(buf, static_cast<std::size_t>(n));
  }
  EXPECT_TRUE(fs::exists(dir / "out.TA5"));
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  close(in[1]);
  close(out[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(dir / "out.TA5"));
  EXPECT_EQ(testsupport::readAll(dir / "both.SL4"), solution);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
