// Faults that reach the process as signals end the run deliberately: the
// terminal gets what was composed for it, files created and not yet closed
// and kept are deleted, standard error gets the diagnostic, and the status
// is 4.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "child.hpp"
#include "platform/platform.hpp"
#include "scenario.hpp"

namespace {

namespace fs = std::filesystem;

struct FaultCase {
  std::string name;
  int sig;
  std::string diagnostic;
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class Fault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Fault, EndsTheRunWithStatus4AndCleansUp) {
  const FaultCase& c = GetParam();
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [&c] {
    plat::startRun();
    if (plat::openNew(60, "partial", plat::Form::Unformatted) != 0) return 2;
    if (plat::openNew(61, "kept", plat::Form::Formatted) != 0) return 3;
    plat::unitFmt(61, " a line");
    if (plat::closeUnit(61, false) != 0) return 4;
    plat::outFmt(" shown before");
    plat::finishTerminalLine();
    plat::outFmt(" composed");
    plat::outFmt("+still open");
    std::raise(c.sig);
    return 0;
  });
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "shown before\ncomposed\rstill open\n");
  EXPECT_EQ(r.err, " **RUN ENDED: " + c.diagnostic + "\n");
  EXPECT_FALSE(fs::exists(dir / "partial"));
  EXPECT_EQ(testsupport::readAll(dir / "kept"), " a line\r\n");
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, Fault,
    ::testing::Values(FaultCase{"ArithmeticFault", SIGFPE, "arithmetic fault"},
                      FaultCase{"MemoryFault", SIGSEGV, "memory fault"},
                      FaultCase{"BusError", SIGBUS, "memory fault (bus error)"},
                      FaultCase{"IllegalInstruction", SIGILL, "illegal instruction"},
                      FaultCase{"Abort", SIGABRT, "abnormal end"}),
    [](const auto& c) { return c.param.name; });

// A file closed and kept is no longer deleted by a fault; a file created
// again on a unit after a deletion is.
TEST(Fault, ForgetsFilesNoLongerIncomplete) {
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [] {
    plat::startRun();
    if (plat::openNew(62, "done", plat::Form::Formatted) != 0) return 2;
    if (plat::closeUnit(62, false) != 0) return 3;
    if (plat::openNew(63, "deleted", plat::Form::Formatted) != 0) return 4;
    if (plat::closeUnit(63, true) != 0) return 5;
    if (plat::openNew(63, "again", plat::Form::Formatted) != 0) return 6;
    std::raise(SIGFPE);
    return 0;
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(fs::exists(dir / "done"));
  EXPECT_FALSE(fs::exists(dir / "deleted"));
  EXPECT_FALSE(fs::exists(dir / "again"));
  fs::remove_all(dir);
}

// Each call keeps a page of its own on the stack; the stack runs out long
// before the depth of 4 GB of pages.
volatile int deepest = 1 << 20;
int deeper(int n) {
  volatile char page[4096];
  page[0] = static_cast<char>(n);
  if (n == deepest) return 0;
  return deeper(n + 1) + page[0];
}

// A stack overflow reaches the handler too: it runs on a stack of its own.
TEST(Fault, StackOverflowEndsTheRunWithStatus4) {
  const fs::path dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [] {
    plat::startRun();
    plat::outFmt(" before");
    return deeper(0);
  });
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "before\n");
  EXPECT_EQ(r.err, " **RUN ENDED: memory fault\n");
  fs::remove_all(dir);
}

}  // namespace
