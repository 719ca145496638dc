// An input file name held by a FIFO, a socket or a device, directly or
// through a symbolic link: the open is refused at once, as for a folder at
// that name, with the same lines, the same question asked again and the same
// count of unexpected answers; what holds the name is left as it was. A link
// to a regular file still opens. Every run is killed after a time limit, so
// that an open that waits fails the test instead of hanging the suite.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runfiles.hpp"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct TimedRun {
  bool timedOut = false;
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program in dir with the input; kills it if it has not ended
// within the limit.
TimedRun runWithLimit(const std::string& exe, const fs::path& dir, const Lines& input,
                      std::chrono::seconds limit = std::chrono::seconds(20)) {
  const fs::path io = testsupport::makeScratchDir();
  testsupport::writeAll(io / "stdin", runfiles::typedLines(input));
  const std::string in = (io / "stdin").string(), out = (io / "stdout").string(),
                    err = (io / "stderr").string();
  TimedRun r;
  const pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "cannot fork";
    return r;
  }
  if (pid == 0) {
    const int i = open(in.c_str(), O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(i, STDIN_FILENO);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    r.timedOut = true;
  }
  r.status = !r.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = testsupport::readAll(out);
  r.err = testsupport::readAll(err);
  fs::remove_all(io);
  return r;
}

// An input of a run: where its question comes and how it is answered.
struct InputCase {
  std::string name;
  std::string exe;
  Lines setups{};
  std::vector<std::pair<std::string, std::string>> given{};  // extra files and their bytes
  Lines prefix{};         // answers up to the first asking of the name
  Lines lead{};           // answers that bring the name's question back
  std::string file{};     // the file the special name stands for
  std::string good{};     // a regular file of that kind in place
  Lines after{};          // answers after the good file has opened
  int limit = 20;         // unexpected answers tolerated in a run
  std::string kindName{}; // as the line of an opened file names it
  bool fullName = false;  // typed with its suffix
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

// A name as typed: without the suffix that the program appends, unless the
// input is named in full.
std::string typedName(const InputCase& c, const std::string& file) {
  return c.fullName ? file : fs::path(file).stem().string();
}

Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The special name refused until the run has all the unexpected answers it
// tolerates, then the good file opened; the next unexpected answer (in
// after) ends the run.
Lines refusedThenGood(const InputCase& c) {
  Lines in = c.prefix;
  for (int i = 0; i < c.limit; ++i) {
    in.insert(in.end(), c.lead.begin(), c.lead.end());
    in.push_back(typedName(c, c.file));
  }
  return concat({in, c.lead, {typedName(c, c.good)}, c.after});
}

fs::path preparedFor(const InputCase& c) {
  const fs::path dir = runfiles::preparedDir(c.setups);
  for (const auto& [name, bytes] : c.given) testsupport::writeAll(dir / name, bytes);
  return dir;
}

std::string openedLine(const InputCase& c, const std::string& file) {
  return "\n Old " + c.kindName + " file '" + file + "' opened.\n";
}
std::string refusal(const InputCase& c) {
  return "     (IOSTAT value is:           21.)\n\n ?? IT IS IMPOSSIBLE TO OPEN THE FILE\n" + c.file +
         "\n";
}
std::string unexpectedStop(int limit) {
  return " **STOP because the number of unexpected answers\n has exceeded           " +
         std::to_string(limit) + "\n";
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const std::string SHOCKS_FILE = "0.5 0.5 0.5 2\r\n";

// The answer after the good file is the first that the run does not
// tolerate: an empty name, or an unreadable number (a choice not offered
// counts only against its own question's limit, not the run's).
const std::vector<InputCase>& inputCases() {
  static const std::vector<InputCase> cases = {
      {.name = "Equations",
       .exe = DRUMO_EXE,
       .setups = {"small-model"},
       .file = "special.EQ4",
       .good = "small.EQ4",
       .after = {""},
       .kindName = "EQUATIONS"},
      {.name = "OldSolution",
       .exe = DRUMO_EXE,
       .setups = {"small-model", "small-solution"},
       .prefix = {"small", "out"},
       .lead = {"s"},
       .file = "special.SL4",
       .good = "small.SL4",
       .after = {"n", "x"},
       .kindName = "SOLUTION"},
      {.name = "OldEnvironment",
       .exe = DRUMO_EXE,
       .setups = {"small-model", "small-environment"},
       .prefix = {"small", "out"},
       .lead = {"e"},
       .file = "special.EN4",
       .good = "small.EN4",
       .after = {"n", "x"},
       .kindName = "ENVIRONMENT"},
      {.name = "OldLu",
       .exe = DRUMO_EXE,
       .setups = {"small-model", "small-lu"},
       .prefix = {"small", "out"},
       .lead = {"l"},
       .file = "special.LU4",
       .good = "small.LU4",
       .after = {"n", "a", "n", "y", "x"},
       .kindName = "LU"},
      {.name = "Shocks",
       .exe = DRUMO_EXE,
       .setups = {"shocks-model"},
       .given = {{"g.txt", SHOCKS_FILE}},
       .prefix = {"shocks", "out", "e", "shocks", "n", "0.1", "a", "n"},
       .lead = {"n"},
       .file = "special.txt",
       .good = "g.txt",
       .after = {"y", "x"},
       .kindName = "SHOCKS",
       .fullName = true},
      {.name = "TalvixSolution",
       .exe = TALVIX_EXE,
       .setups = {"small-solution"},
       .file = "special.SL4",
       .good = "small.SL4",
       .after = {"i", "a", "a", ""},
       .limit = 10,
       .kindName = "SOLUTION"},
  };
  return cases;
}

// What stands at the special name.
enum class Special { Fifo, LinkToFifo, Socket, LinkToNull, LinkToZero };

struct SpecialCase {
  std::string name;
  Special kind;
  friend void PrintTo(const SpecialCase& s, std::ostream* os) { *os << s.name; }
};

const std::vector<SpecialCase> specialCases = {{"Fifo", Special::Fifo},
                                               {"LinkToFifo", Special::LinkToFifo},
                                               {"Socket", Special::Socket},
                                               {"LinkToDevNull", Special::LinkToNull},
                                               {"LinkToDevZero", Special::LinkToZero}};

void makeFifo(const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0) << p; }

// A socket file that stays after its socket is closed.
void makeSocket(const fs::path& p) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(p.native().size(), sizeof addr.sun_path) << "too long for a socket's name: " << p;
  std::memcpy(addr.sun_path, p.c_str(), p.native().size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
  close(fd);
  ASSERT_EQ(bound, 0) << p;
}

void place(Special kind, const fs::path& dir, const std::string& file) {
  switch (kind) {
    case Special::Fifo:
      return makeFifo(dir / file);
    case Special::LinkToFifo:
      makeFifo(dir / "pipe");
      return fs::create_symlink("pipe", dir / file);
    case Special::Socket:
      return makeSocket(dir / file);
    case Special::LinkToNull:
      return fs::create_symlink("/dev/null", dir / file);
    case Special::LinkToZero:
      return fs::create_symlink("/dev/zero", dir / file);
  }
}

// The special name and what it points to are as they were placed.
void expectLeft(Special kind, const fs::path& dir, const std::string& file) {
  const fs::path p = dir / file;
  switch (kind) {
    case Special::Fifo:
      EXPECT_EQ(fs::symlink_status(p).type(), fs::file_type::fifo);
      return;
    case Special::LinkToFifo:
      EXPECT_TRUE(fs::is_symlink(p));
      if (fs::is_symlink(p)) {
        EXPECT_EQ(fs::read_symlink(p), "pipe");
      }
      EXPECT_EQ(fs::symlink_status(dir / "pipe").type(), fs::file_type::fifo);
      return;
    case Special::Socket:
      EXPECT_EQ(fs::symlink_status(p).type(), fs::file_type::socket);
      return;
    case Special::LinkToNull:
    case Special::LinkToZero:
      EXPECT_TRUE(fs::is_symlink(p));
      if (fs::is_symlink(p)) {
        EXPECT_EQ(fs::read_symlink(p), kind == Special::LinkToNull ? "/dev/null" : "/dev/zero");
      }
      EXPECT_EQ(fs::status(p).type(), fs::file_type::character);
      return;
  }
}

class SpecialInput : public ::testing::TestWithParam<std::tuple<InputCase, SpecialCase>> {};

// The same run with a folder at the name and with the special file: the
// same output and status, the refusal shown each time, the good file
// opened after them and the run ended at the next unexpected answer.
TEST_P(SpecialInput, IsRefusedAtOnceAsAFolderIs) {
  const auto& [c, s] = GetParam();
  const Lines input = refusedThenGood(c);

  const fs::path folderDir = preparedFor(c);
  fs::create_directory(folderDir / c.file);
  const TimedRun withFolder = runWithLimit(c.exe, folderDir, input);
  ASSERT_FALSE(withFolder.timedOut);
  EXPECT_EQ(count(withFolder.out, refusal(c)), static_cast<std::size_t>(c.limit)) << withFolder.out;
  const std::size_t opened = withFolder.out.find(openedLine(c, c.good));
  EXPECT_NE(opened, std::string::npos) << withFolder.out;
  EXPECT_NE(withFolder.out.find(unexpectedStop(c.limit), opened), std::string::npos) << withFolder.out;

  const fs::path dir = preparedFor(c);
  place(s.kind, dir, c.file);
  if (HasFatalFailure()) return;
  const TimedRun r = runWithLimit(c.exe, dir, input);
  EXPECT_FALSE(r.timedOut) << "the run waited at the open:\n" << r.out;
  EXPECT_EQ(r.status, withFolder.status) << r.err;
  EXPECT_EQ(r.out, withFolder.out);
  EXPECT_EQ(count(r.out, refusal(c)), static_cast<std::size_t>(c.limit));
  expectLeft(s.kind, dir, c.file);

  if (!HasFailure()) {
    fs::remove_all(folderDir);
    fs::remove_all(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, SpecialInput,
                         ::testing::Combine(::testing::ValuesIn(inputCases()),
                                            ::testing::ValuesIn(specialCases)),
                         [](const auto& p) {
                           return std::get<0>(p.param).name + "_" + std::get<1>(p.param).name;
                         });

class LinkToARegularFile : public ::testing::TestWithParam<InputCase> {};

// The name as a link to a copy of the good file elsewhere: the same run as
// with the copy itself at the name; the file opens and the link stays.
TEST_P(LinkToARegularFile, StillOpens) {
  const InputCase& c = GetParam();
  const Lines input = concat({c.prefix, c.lead, {typedName(c, c.file)}, c.after});

  const fs::path plainDir = preparedFor(c);
  fs::copy_file(plainDir / c.good, plainDir / c.file);
  const TimedRun plain = runWithLimit(c.exe, plainDir, input);
  ASSERT_FALSE(plain.timedOut);
  EXPECT_NE(plain.out.find(openedLine(c, c.file)), std::string::npos) << plain.out;

  const fs::path dir = preparedFor(c);
  fs::create_directory(dir / "elsewhere");
  fs::copy_file(dir / c.good, dir / "elsewhere" / c.file);
  const std::string bytes = testsupport::readAll(dir / c.good);
  const fs::path target = fs::path("elsewhere") / c.file;
  fs::create_symlink(target, dir / c.file);
  const TimedRun r = runWithLimit(c.exe, dir, input);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, plain.status) << r.err;
  EXPECT_EQ(r.out, plain.out);
  EXPECT_TRUE(fs::is_symlink(dir / c.file));
  if (fs::is_symlink(dir / c.file)) {
    EXPECT_EQ(fs::read_symlink(dir / c.file), target);
  }
  EXPECT_EQ(testsupport::readAll(dir / target), bytes);

  if (!HasFailure()) {
    fs::remove_all(plainDir);
    fs::remove_all(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, LinkToARegularFile, ::testing::ValuesIn(inputCases()),
                         [](const auto& p) { return p.param.name; });

}  // namespace
