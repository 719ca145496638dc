// Writes that fail (a file-size limit, a full device) end the run with status
// 4 where they happen, and a file that was being written is not left behind
// cut short; a file closed and kept before stays.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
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
  plat::Form form;  // record bytes or text lines
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class FailedWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FailedWrite, EndsTheRunWhereItHappens) {
  const WriteCase& c = GetParam();
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [&c] {
    plat::startRun();
    limitFileSize();
    if (plat::openNew(49, "kept", c.form) != 0) return 2;
    plat::unitFmt(49, " done");
    if (plat::closeUnit(49, false) != 0) return 3;
    if (plat::openNew(50, "cut", c.form) != 0) return 4;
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
  EXPECT_FALSE(fs::exists(dir / "cut"));
  EXPECT_EQ(testsupport::readAll(dir / "kept"), " done\r\n");
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedWrite,
    ::testing::Values(WriteCase{"RecordBytes", plat::Form::Unformatted},
                      WriteCase{"TextLines", plat::Form::Formatted}),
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

// A unit left open at the end whose close fails (here: its descriptor was
// closed behind its back) ends the run with status 4, not 0, and its file,
// incomplete, is deleted.
TEST(FailedWrite, TheEndOfARunChecksTheCloseOfEveryUnit) {
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [&dir] {
    plat::startRun();
    if (plat::openNew(52, "left open", plat::Form::Formatted) != 0) return 2;
    const int fd = testsupport::descriptorOf(dir / "left open");
    if (fd < 0 || close(fd) != 0) return 3;
    plat::endRun(0);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find(" **RUN ENDED: closing left open failed: Bad file descriptor\n"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir / "left open"));
  fs::remove_all(dir);
}

// A close that fails (its descriptor closed behind its back) leaves the unit
// open and its file incomplete: keeping it fails again, and so does the end
// of the run, which deletes it; deleting it goes by the name, whatever the
// close reported, and frees the unit.
TEST(FailedClose, LeavesTheFileIncompleteUntilItIsDeleted) {
  const fs::path dir = testsupport::makeScratchDir();
  for (const bool remove : {false, true}) {
    const auto r = platformtest::runInChild(dir, [&dir, remove] {
      plat::startRun();
      if (plat::openNew(54, "closing", plat::Form::Formatted) != 0) return 2;
      plat::unitFmt(54, " a line");
      const int fd = testsupport::descriptorOf(dir / "closing");
      if (fd < 0 || close(fd) != 0) return 3;
      if (plat::closeUnit(54, remove) != EBADF) return 4;
      if (!plat::isOpen(54) || plat::rewindUnit(54) != 0) return 5;
      if (!remove && plat::closeUnit(54, false) != EBADF) return 6;
      if (remove && !fs::exists(dir / "closing") && plat::closeUnit(54, true) == 0 &&
          !plat::isOpen(54))
        return 7;
      plat::endRun(0);
    });
    EXPECT_EQ(r.status, remove ? 7 : 4) << r.err;
    if (!remove) {
      EXPECT_NE(r.err.find(" **RUN ENDED: closing closing failed: Bad file descriptor\n"), std::string::npos)
          << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "closing"));
  }
  fs::remove_all(dir);
}

// A deletion that fails (here: the name has become a folder behind the
// unit's back) leaves the unit open and the file incomplete: it cannot be
// kept afterwards, and the end of the run takes the status-4 end, naming
// the deletion, not a close, and why it failed.
TEST(FailedClose, OfADeletionCannotBeKeptAfterwards) {
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [&dir] {
    plat::startRun();
    if (plat::openNew(56, "deleting", plat::Form::Formatted) != 0) return 2;
    fs::remove(dir / "deleting");
    fs::create_directory(dir / "deleting");
    if (plat::closeUnit(56, true) != EISDIR || !plat::isOpen(56)) return 3;
    if (plat::closeUnit(56, false) != EISDIR) return 4;
    plat::endRun(0);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find(" **RUN ENDED: deleting deleting failed: Is a directory\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("closing"), std::string::npos) << r.err;
  fs::remove_all(dir);
}

// An input file whose close failed is closed again without complaint.
TEST(FailedClose, OfAnInputFileIsForgottenOnTheNextClose) {
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [&dir] {
    plat::startRun();
    if (plat::openNew(55, "input", plat::Form::Formatted) != 0) return 2;
    if (plat::closeUnit(55, false) != 0) return 3;
    if (plat::openOld(55, "input", plat::Form::Formatted) != 0) return 4;
    const int fd = testsupport::descriptorOf(dir / "input");
    if (fd < 0 || close(fd) != 0) return 5;
    if (plat::closeUnit(55, false) == 0) return 6;
    if (plat::closeUnit(55, false) != 0 || plat::isOpen(55)) return 7;
    plat::endRun(0);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "input"));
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
