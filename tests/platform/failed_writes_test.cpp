// Writes that fail (a file-size limit, a full device) end the run with status
// 4 where they happen, and a file that was being written is not left behind
// cut short when it was marked incomplete.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child.hpp"
#include "platform/platform.hpp"
#include "scenario.hpp"

namespace {

namespace fs = std::filesystem;

constexpr rlim_t LIMIT = 1000;  // bytes a file may grow to

// Caps the size of files the process writes. A run has SIGXFSZ ignored, so
// the limit shows as a failed write rather than as a signal.
void limitFileSize() {
  const rlimit lim{LIMIT, LIMIT};
  setrlimit(RLIMIT_FSIZE, &lim);
}

// Says on standard error that the run went on past the failed write.
void wentOn() {
  const char msg[] = "went on\n";
  if (write(STDERR_FILENO, msg, sizeof msg - 1) < 0) _exit(98);
}

struct WriteCase {
  std::string name;
  plat::Form form;   // record bytes or text lines
  bool incomplete;   // marked as output incomplete until closed
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class FailedWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FailedWrite, EndsTheRunWhereItHappens) {
  const WriteCase& c = GetParam();
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [&c] {
    plat::startRun();
    limitFileSize();
    if (plat::openNew(50, "cut", c.form) != 0) return 2;
    if (c.incomplete) plat::markIncomplete(50, true);
    const std::string chunk(512, 'x');
    for (int k = 0; k < 4; ++k) {
      if (c.form == plat::Form::Unformatted) {
        plat::putBytes(50, chunk.data(), chunk.size());
      } else {
        plat::unitFmt(50, chunk);
      }
      if (k == 1) wentOn();  // the second write is the first to fail
    }
    plat::endRun(0);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find("write failed on cut"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("went on"), std::string::npos) << r.err;
  EXPECT_EQ(fs::exists(dir / "cut"), !c.incomplete);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedWrite,
    ::testing::Values(WriteCase{"RecordBytes", plat::Form::Unformatted, false},
                      WriteCase{"RecordBytesOfAnIncompleteFile", plat::Form::Unformatted, true},
                      WriteCase{"TextLines", plat::Form::Formatted, false},
                      WriteCase{"TextLinesOfAnIncompleteFile", plat::Form::Formatted, true}),
    [](const auto& c) { return c.param.name; });

// Bytes up to the limit are all in the file when it is closed.
TEST(FailedWrite, WritesWithinTheLimitAreAllKept) {
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [] {
    plat::startRun();
    limitFileSize();
    if (plat::openNew(51, "full", plat::Form::Unformatted) != 0) return 2;
    const std::string bytes(LIMIT, 'y');
    plat::putBytes(51, bytes.data(), bytes.size());
    if (plat::rewindUnit(51) != 0 || plat::getByte(51) != 'y') return 3;
    plat::endRun(0);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fs::file_size(dir / "full"), LIMIT);
  fs::remove_all(dir);
}

// The descriptor that refers to the named file, -1 if none.
int descriptorOf(const fs::path& file) {
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::equivalent(fs::read_symlink(e.path(), ec), file, ec))
      return std::stoi(e.path().filename().string());
  }
  return -1;
}

// A unit left open at the end whose close fails (here: its descriptor was
// closed behind its back) ends the run with status 4, not 0.
TEST(FailedWrite, TheEndOfARunChecksTheCloseOfEveryUnit) {
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [&dir] {
    plat::startRun();
    if (plat::openNew(52, "left open", plat::Form::Formatted) != 0) return 2;
    const int fd = descriptorOf(dir / "left open");
    if (fd < 0 || close(fd) != 0) return 3;
    plat::endRun(0);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find("closing left open failed"), std::string::npos) << r.err;
  fs::remove_all(dir);
}

// A terminal that cannot be written ends the run at the latest when the
// program waits for input, ends, or stops for another failure; the files
// marked incomplete are deleted all the same.
TEST(FailedWrite, FullTerminalEndsTheRun) {
  const fs::path dir = testsupport::makeScratchDir();
  for (const char* way : {"end", "read", "stop"}) {
    const auto r = platformtest::runInChild(dir, [way] {
      if (std::freopen("/dev/full", "w", stdout) == nullptr) return 2;
      plat::startRun();
      if (plat::openNew(53, "partial", plat::Form::Formatted) != 0) return 3;
      plat::markIncomplete(53, true);
      plat::outFmt(" a prompt");
      std::string line;
      if (way == std::string("read")) plat::readLine(plat::TERMINAL, line);
      if (way == std::string("stop")) plat::fatal("another failure");
      plat::endRun(0);
    });
    EXPECT_EQ(r.status, 4) << way;
    EXPECT_NE(r.err.find("write to the terminal failed"), std::string::npos) << r.err;
    if (way == std::string("stop")) {
      EXPECT_EQ(r.err,
                " **RUN ENDED: another failure\n"
                " **RUN ENDED: write to the terminal failed\n");
    }
    EXPECT_FALSE(fs::exists(dir / "partial")) << way;
  }
  fs::remove_all(dir);
}

}  // namespace
