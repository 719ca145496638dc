#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "child.hpp"
#include "platform/platform.hpp"
#include "scenario.hpp"

namespace {

// A child that waits for terminal input is interrupted as by a keyboard
// break, or told to end from outside (hangup, termination, quit): status 1,
// and the output file it has open, incomplete, is gone.
class Break : public ::testing::TestWithParam<int> {};

TEST_P(Break, EndsWithStatus1) {
  const int sig = GetParam();
  const auto dir = testsupport::makeScratchDir();
  const std::string incomplete = (dir / "incomplete").string();
  int fds[2];
  int ready[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(fds[0], STDIN_FILENO);
    plat::startRun();
    if (plat::openNew(31, incomplete, plat::Form::Formatted) != 0) _exit(7);
    const char go = 'g';
    if (write(ready[1], &go, 1) != 1) _exit(8);
    std::string line;
    plat::readLine(plat::TERMINAL, line);
    _exit(9);
  }
  close(fds[0]);
  char go = 0;
  ASSERT_EQ(read(ready[0], &go, 1), 1);
  usleep(50 * 1000);  // let the child reach its read
  kill(pid, sig);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[1]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(std::filesystem::exists(incomplete));
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, Break, ::testing::Values(SIGINT, SIGHUP, SIGTERM, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& p) {
                           switch (p.param) {
                             case SIGINT: return std::string("KeyboardBreak");
                             case SIGHUP: return std::string("Hangup");
                             case SIGTERM: return std::string("Termination");
                             default: return std::string("Quit");
                           }
                         });

TEST(Process, EndRunGivesTheStatusAndEndsTheOpenLine) {
  EXPECT_EXIT(
      {
        plat::outFmt(" last line");
        plat::endRun(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// What the terminal is owed reaches it at the end of the process, also when
// a program ends without ending the run; a failure then still gives status 4.
TEST(Process, TheTerminalGetsItsLinesWhenTheProcessEnds) {
  const auto dir = testsupport::makeScratchDir();
  for (const bool full : {false, true}) {
    const auto r = platformtest::runInChild(dir, [full] {
      if (full && std::freopen("/dev/full", "w", stdout) == nullptr) return 2;
      plat::outFmt(" composed");
      plat::outFmt("&, still open");
      std::exit(0);
    });
    EXPECT_EQ(r.status, full ? 4 : 0);
    EXPECT_EQ(r.out, full ? "" : "composed, still open\n");
    EXPECT_EQ(r.err, full ? " **RUN ENDED: write to the terminal failed\n" : "");
  }
  std::filesystem::remove_all(dir);
}

// Terminal output of a program started with its standard output closed fails
// as a terminal write (status 4); it never goes into a file opened later.
TEST(Process, ClosedStandardOutputIsNotReplacedByAFileOpenedLater) {
  const auto dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [] {
    close(STDOUT_FILENO);
    plat::startRun();
    if (plat::openNew(31, "out", plat::Form::Formatted) != 0) return 2;
    plat::outFmt(" for the terminal");
    plat::finishTerminalLine();
    return 0;
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find("write to the terminal failed"), std::string::npos) << r.err;
  EXPECT_EQ(testsupport::readAll(dir / "out"), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
