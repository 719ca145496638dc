// A run that ends through a failure no operation checks (a write to the
// terminal or to a new file that fails because files may grow no further)
// ends with status 4 and a diagnostic, and still leaves no incomplete output
// file: the SOLUTION file and the LU file being saved are deleted, the
// ENVIRONMENT file saved and closed before stays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runfiles.hpp"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a limited run's standard output and error go: to files, which the
// limit cuts short too, or through pipes, which it does not.
enum class Terminal { Limited, Free };

// Everything a pipe's reading end gives until it is closed.
std::string drain(int fd) {
  std::string s;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
  close(fd);
  return s;
}

// Runs exe in dir with the given input; no file it writes may grow beyond
// limit bytes, and writing beyond it fails instead of ending the process.
testsupport::RunResult runWithFileLimit(const std::string& exe, const fs::path& dir,
                                        const std::string& input, rlim_t limit,
                                        Terminal terminal = Terminal::Limited) {
  std::ofstream(dir / ".stdin", std::ios::binary) << input;
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  if (terminal == Terminal::Free && (pipe(outPipe) != 0 || pipe(errPipe) != 0)) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open(".stdin", O_RDONLY);
    const bool free = terminal == Terminal::Free;
    const int out = free ? outPipe[1] : open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = free ? errPipe[1] : open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    const rlimit rl{limit, limit};
    setrlimit(RLIMIT_FSIZE, &rl);
    std::signal(SIGXFSZ, SIG_IGN);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  testsupport::RunResult r;
  if (terminal == Terminal::Free) {
    close(outPipe[1]);
    close(errPipe[1]);
    r.out = drain(outPipe[0]);
    r.err = drain(errPipe[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (terminal == Terminal::Limited) {
    r.out = readFile(dir / ".stdout");
    r.err = readFile(dir / ".stderr");
  }
  for (const char* f : {".stdin", ".stdout", ".stderr"}) fs::remove(dir / f);
  return r;
}

// A scratch directory with the given setups in place.
fs::path preparedDir(const std::vector<std::string>& setups) {
  const fs::path dir = testsupport::makeScratchDir();
  runfiles::registerRunFixtures();
  for (const std::string& setup : setups) testsupport::fixtureBuilders().at(setup)(dir);
  return dir;
}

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
  std::string typed;
  for (const std::string& line : input) (typed += line) += '\n';
  const testsupport::RunResult cut = runWithFileLimit(DRUMO_EXE, dir, typed, limit);

  EXPECT_EQ(cut.status, 4);
  EXPECT_EQ(cut.err, " **RUN ENDED: write to the terminal failed\n");
  EXPECT_EQ(cut.out, whole.result.out.substr(0, limit));
  EXPECT_FALSE(fs::exists(dir / "out.SL4"));
  EXPECT_FALSE(fs::exists(dir / "both.LU4"));
  EXPECT_EQ(readFile(dir / "both.EN4"), whole.bytes("both.EN4"));
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A write that fails while the new SOLUTION file's creation block is being
// written ends the run there; no part of the file is left.
TEST(UncheckedStop, DeletesTheSolutionFileCutShortInItsCreationBlock) {
  const fs::path dir = preparedDir({"small-model"});
  const testsupport::RunResult cut =
      runWithFileLimit(DRUMO_EXE, dir, "small\nout\n", 100, Terminal::Free);

  EXPECT_EQ(cut.status, 4);
  EXPECT_TRUE(cut.err.starts_with(" **RUN ENDED: write failed on out.SL4")) << cut.err;
  const std::string opened = "\n New SOLUTION file 'out.SL4' opened.\n";
  EXPECT_TRUE(cut.out.ends_with(opened)) << cut.out;
  EXPECT_FALSE(fs::exists(dir / "out.SL4"));
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
