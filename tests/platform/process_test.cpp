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

// A child that has opened an incomplete output file and waits for terminal
// input is sent sig; ignored first (as under nohup, or in a background job)
// when the run inherits it so. A child that survives it reads its line and
// ends with status 9.
struct BrokenChild {
  int status = -1;
  bool fileLeft = false;
};

BrokenChild sendWhileWaiting(int sig, bool inheritedIgnored) {
  const auto dir = testsupport::makeScratchDir();
  const std::string incomplete = (dir / "incomplete").string();
  int fds[2];
  int ready[2];
  BrokenChild r;
  if (pipe(fds) != 0 || pipe(ready) != 0) return r;
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    dup2(fds[0], STDIN_FILENO);
    close(fds[1]);
    if (inheritedIgnored) std::signal(sig, SIG_IGN);
    plat::startRun();
    if (plat::openNew(31, incomplete, plat::Form::Formatted) != 0) _exit(7);
    const char go = 'g';
    if (write(ready[1], &go, 1) != 1) _exit(8);
    std::string line;
    if (plat::readLine(plat::TERMINAL, line) != plat::ReadStatus::Ok || line != "answer") _exit(10);
    _exit(9);
  }
  close(fds[0]);
  char go = 0;
  if (read(ready[0], &go, 1) == 1) {
    usleep(50 * 1000);  // let the child reach its read
    kill(pid, sig);
    usleep(50 * 1000);
    // the answer, for a child still running; a child that has ended
    // leaves the pipe without a reader
    const auto before = std::signal(SIGPIPE, SIG_IGN);
    const std::string answer = "answer\n";
    if (write(fds[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()) &&
        inheritedIgnored)
      r.status = -2;
    std::signal(SIGPIPE, before);
  }
  close(fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (r.status != -2 && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.fileLeft = std::filesystem::exists(incomplete);
  std::filesystem::remove_all(dir);
  return r;
}

TEST_P(Break, EndsWithStatus1) {
  const BrokenChild r = sendWhileWaiting(GetParam(), false);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.fileLeft);
}

TEST_P(Break, IgnoredFromTheStartStaysIgnored) {
  const BrokenChild r = sendWhileWaiting(GetParam(), true);
  EXPECT_EQ(r.status, 9);
  EXPECT_TRUE(r.fileLeft);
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
