// A keyboard break ends a run with status 1 and leaves no incomplete output
// file behind: the SOLUTION file and an LU file being saved are deleted, the
// input files stay. The break comes while DRUMO waits for an answer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
  std::string typed;    // the answers given before the break
  std::string waitFor;  // the question's last line, after which it comes
  Strings left;         // the files that stay
  Strings gone;         // the files that must not exist afterwards
  friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.what; }
};

// Runs DRUMO in dir with the answers typed, reads its output until the
// question has been asked, then breaks; returns the exit status (-1 when a
// signal ended it).
int breakAtQuestion(const fs::path& dir, const BreakCase& c, std::string& shown) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return -2;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[1]);
    close(out[0]);
    execl(DRUMO_EXE, DRUMO_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (write(in[1], c.typed.data(), c.typed.size()) != static_cast<ssize_t>(c.typed.size()))
    return -2;
  // the line ending is written before DRUMO reads the answer
  const std::string asked = c.waitFor + "\n";
  char buf[4096];
  while (!shown.ends_with(asked)) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    shown.append(buf, static_cast<std::size_t>(n));
  }
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  close(in[1]);
  close(out[0]);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KeyboardBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(KeyboardBreak, DeletesTheIncompleteOutputFiles) {
  const BreakCase& c = GetParam();
  const fs::path dir = testsupport::makeScratchDir();
  runfiles::registerRunFixtures();
  for (const std::string& setup : c.setups) testsupport::fixtureBuilders().at(setup)(dir);

  std::string shown;
  EXPECT_EQ(breakAtQuestion(dir, c, shown), 1);
  ASSERT_TRUE(shown.ends_with(c.waitFor + "\n")) << shown;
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
